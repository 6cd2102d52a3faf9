// Envelope of the report server's encrypted exchanges, server side.
#include "envelope.h"

#include <stdexcept>

#include "platform/json.h"

namespace reportd {

std::string Envelope::Open(std::string_view body) const {
  namespace crypto = platform::crypto;
  // Parsing without exceptions returns a discarded value for malformed text, so bad JSON leaves
  // through the same runtime_error as a body of the wrong type.
  const platform::Json envelope = platform::Json::parse(body, nullptr, false);
  if (envelope.is_discarded() || !envelope.is_object()) {
    throw std::runtime_error("body is not a JSON object");
  }
  auto key = envelope.find("encrypt_key");
  auto data = envelope.find("encrypt_data");
  if (key == envelope.end() || data == envelope.end() || !key->is_string() || !data->is_string()) {
    throw std::runtime_error("body lacks encrypt_key or encrypt_data");
  }
  const std::string aesKey = key_.Decrypt(crypto::Base64Decode(key->get<std::string>()));
  // AES takes keys of 16, 24 or 32 bytes only, so any other length is stopped before the payload
  // is decrypted.
  if (aesKey.size() != 16 && aesKey.size() != 24 && aesKey.size() != 32) {
    throw std::runtime_error("the request's AES key has a wrong length");
  }
  return crypto::AesEcbDecrypt(aesKey, crypto::Base64Decode(data->get<std::string>()));
}

platform::OrderedJson Envelope::Seal(std::string_view payload) const {
  namespace crypto = platform::crypto;
  static constexpr std::string_view kSymbols =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string aesKey = crypto::RandomBytes(16);
  // Maps each random byte to one of 62 letters and digits: byte 200 gives 200 % 62 = 14, the
  // letter O. Without the unsigned cast, a byte above 127 could be negative and index outside the
  // table.
  for (char& c : aesKey) c = kSymbols[static_cast<unsigned char>(c) % kSymbols.size()];
  platform::OrderedJson sealed = platform::OrderedJson::object();
  sealed["encrypt_key"] = crypto::Base64Encode(key_.Sign(aesKey));
  // The payload is encrypted under the same 16 characters that were signed above; the mapping to
  // symbols must be finished before either step.
  sealed["encrypt_data"] = crypto::Base64Encode(crypto::AesEcbEncrypt(aesKey, payload));
  return sealed;
}

}  // namespace reportd
