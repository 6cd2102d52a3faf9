// The server client's static holder: its debug switch, its log lines (behind that switch)
// and the key material read from the settings.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class AppSettings;
}

namespace Vantor {

struct Utils {
  // Switched on at start; when off the client writes no line.
  static bool isDebug;
  // AES key text of the request envelopes and Base64 DER of the server's RSA public key.
  static std::string AESKey;
  static std::string RSAPublicKey;

  static void Log(std::string_view text);
  static void LogError(std::string_view text);

  // Takes the key material from the settings ("encrypt.AESKey", "encrypt.RSAPublicKey").
  static void LoadSettings(const platform::AppSettings& settings);
  static void Reset();
};

}  // namespace Vantor
