// Key checks in their fixed order, then the platform's crypto piece.
#include "server/EncryptManager.h"

#include "platform/crypto.h"
#include "server/Utils.h"

namespace Vantor::Encrypt {
namespace {

// Length as the key's users count it: UTF-16 units of the text.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes (10xxxxxx) belong to a character already counted at its lead byte.
    if ((byte & 0xC0) == 0x80) continue;
    // A four-byte sequence lies above U+FFFF and takes a surrogate pair in UTF-16. Characters of
    // one, three and four bytes, eight bytes together, count 1 + 1 + 2 = 4.
    count += byte >= 0xF0 ? 2 : 1;
  }
  return count;
}

void CheckKey(std::optional<std::string_view> key, std::string_view iv) {
  if (!key) throw EncryptException("未将对象引用设置到对象的实例。");
  const std::size_t length = CharacterCount(*key);
  if (length < 16) throw EncryptException("指定的密钥长度不能少于16位。");
  if (length > 32) throw EncryptException("指定的密钥长度不能多于32位。");
  // Lengths 17 to 23 and 25 to 31 are what can still fail here: 20 passes both range checks and
  // gets this message.
  if (length != 16 && length != 24 && length != 32) {
    throw EncryptException("指定的密钥长度不明确。");
  }
  if (!iv.empty() && CharacterCount(iv) <= 15) {
    throw EncryptException("指定的向量长度不能少于16位。");
  }
}

// The configured key, read again only when its text changes.
const platform::crypto::RsaPublicKey& ConfiguredPublicKey() {
  static std::string text;
  static std::optional<platform::crypto::RsaPublicKey> key;
  if (!key || text != Utils::RSAPublicKey) {
    // Dropped before the read, so that if FromBase64 throws, the next call finds no key and tries
    // again instead of returning the key of the old text.
    key.reset();
    key = platform::crypto::RsaPublicKey::FromBase64(Utils::RSAPublicKey);
    text = Utils::RSAPublicKey;
  }
  // The reference is to the static slot, which a later change of the key text refills, so use it
  // at once rather than keep it.
  return *key;
}

}  // namespace

std::string EncryptManager::AesEncrypt(std::optional<std::string_view> value,
                                       std::optional<std::string_view> AESKey,
                                       std::string_view iv) {
  if (!value || value->empty()) return {};
  CheckKey(AESKey, iv);
  // CheckKey has thrown by now for a missing key, so the dereference has a value.
  return platform::crypto::Base64Encode(platform::crypto::AesEcbEncrypt(*AESKey, *value));
}

std::string EncryptManager::AesDecrypt(std::optional<std::string_view> value,
                                       std::optional<std::string_view> AESKey,
                                       std::string_view iv) {
  if (!value || value->empty()) return {};
  CheckKey(AESKey, iv);
  // Undoes AesEncrypt in reverse order. The key is checked first, so a bad key is reported ahead
  // of bad Base64.
  return platform::crypto::AesEcbDecrypt(*AESKey, platform::crypto::Base64Decode(*value));
}

std::string EncryptManager::RSAEncryptByPublicKey(std::string_view strEncryptString) {
  return platform::crypto::Base64Encode(ConfiguredPublicKey().Encrypt(strEncryptString));
}

std::string EncryptManager::RSADecryptByPublicKey(std::string_view strDecryptString) {
  return ConfiguredPublicKey().Recover(platform::crypto::Base64Decode(strDecryptString));
}

}  // namespace Vantor::Encrypt
