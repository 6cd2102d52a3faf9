// The linked WeChat account on this device: the token answer of the last login (kept in the
// secret store, never in the settings store or a log), nickname and avatar address.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/WXData.h"

class WXDataHandler {
 public:
  // Name of the token answer in the secret store, and its key in saves of older builds.
  static constexpr std::string_view kUserInfoKey = "WXUserInfo";
  static constexpr std::string_view kNameKey = "wxName";
  static constexpr std::string_view kImgUrlKey = "wxImgUrl";

  // Created on first use from what the device holds.
  static WXDataHandler& instance();
  // Forgets the instance, for tearing a game down.
  static void Reset();

  // Reads a token answer; nothing when it is not a JSON object.
  static std::optional<WXData> ReadWXData(std::string_view text);

  bool IsLogin = false;
  std::optional<WXData> _wxData;
  std::string wxName;
  std::string wxImgUrl;
  std::string wxAppId;

  // The linked account, or nothing.
  std::optional<WXData> GetWXData() const { return _wxData; }
  // Keeps the record and, when it has an open id, the answer text it came from.
  void SaveWXData(const WXData& data, std::string_view answerText);
  // Keeps nickname and avatar address.
  void SaveUserInfo(std::string name, std::string imgUrl);

 private:
  WXDataHandler();
  inline static std::unique_ptr<WXDataHandler> instance_;
};
