// The server side of the payload envelope: opens request envelopes with the private key and
// seals answers under a fresh AES key of 16 characters.
#pragma once

#include <string>
#include <string_view>

#include "platform/crypto.h"
#include "platform/json_fwd.h"

namespace reportd {

class Envelope {
 public:
  explicit Envelope(platform::crypto::RsaPrivateKey key) : key_(std::move(key)) {}

  // The payload text of {"encrypt_key":..., "encrypt_data":...}; throws std::runtime_error
  // with a message that holds no key material.
  std::string Open(std::string_view body) const;
  // {"encrypt_key":..., "encrypt_data":...} for an answer payload.
  platform::OrderedJson Seal(std::string_view payload) const;

 private:
  platform::crypto::RsaPrivateKey key_;
};

}  // namespace reportd
