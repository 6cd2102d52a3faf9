// Payload encryption primitives of the server client: AES (ECB, PKCS#7) under a key text,
// and RSA (PKCS#1 v1.5) with the configured public key, all texts in Base64.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Vantor::Encrypt {

// A failed key or vector check; the message is the text shown for it.
class EncryptException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct EncryptManager {
  // An empty or missing value gives "" before any check. A missing key, a key whose length
  // is not 16, 24 or 32 characters, or a non-empty vector shorter than 16 characters throws
  // EncryptException; the vector is otherwise unused (ECB).
  static std::string AesEncrypt(std::optional<std::string_view> value,
                                std::optional<std::string_view> AESKey, std::string_view iv);
  // Also throws platform::crypto::CryptoError on bad Base64 or padding.
  static std::string AesDecrypt(std::optional<std::string_view> value,
                                std::optional<std::string_view> AESKey, std::string_view iv);

  // Encrypts with Utils::RSAPublicKey (random padding: a new text each call).
  static std::string RSAEncryptByPublicKey(std::string_view strEncryptString);
  // Opens a block made with the matching private key.
  static std::string RSADecryptByPublicKey(std::string_view strDecryptString);
};

}  // namespace Vantor::Encrypt
