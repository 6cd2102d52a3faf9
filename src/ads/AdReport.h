// The report types of an ad space (SocketManager::PostAdSpaceRecord).
#pragma once

struct AdReport {
  // The offer is on screen.
  static constexpr int OfferShown = 10;
  // The player asked for the video, or the game for a full-screen ad.
  static constexpr int VideoAsked = 20;
};
