// Start-up shared by the fuzz targets: the shipped settings and a silent log.
#pragma once

#include "platform/app_settings.h"
#include "platform/log.h"
#include "server/Utils.h"

inline void FuzzSetUp() {
  platform::AppSettings::Install(
      platform::AppSettings::Load(ZORVIK_SOURCE_DATA_DIR "/settings.json", std::nullopt));
  Vantor::Utils::LoadSettings(platform::AppSettings::Current());
  platform::Log::SetDebugEnabled(true);
  // Lines are built (so their code runs) and dropped.
  platform::Log::SetSink([](platform::LogLevel, std::string_view) {});
}
