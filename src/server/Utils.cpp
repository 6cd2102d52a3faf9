// Log lines of the server client go to the game's log after the tag word "Vantor".
#include "server/Utils.h"

#include "platform/app_settings.h"
#include "platform/log.h"

namespace Vantor {

bool Utils::isDebug = true;
std::string Utils::AESKey;
std::string Utils::RSAPublicKey;

void Utils::Log(std::string_view text) {
  if (!isDebug) return;
  platform::Log::Debug(std::string("Vantor ").append(text));
}

void Utils::LogError(std::string_view text) {
  if (!isDebug) return;
  platform::Log::Error(std::string("Vantor ").append(text));
}

void Utils::LoadSettings(const platform::AppSettings& settings) {
  AESKey = settings.GetString("encrypt.AESKey");
  RSAPublicKey = settings.GetString("encrypt.RSAPublicKey");
}

void Utils::Reset() {
  isDebug = true;
  AESKey.clear();
  RSAPublicKey.clear();
}

}  // namespace Vantor
