// The report server's common answer record and its encrypted-data envelope.
#pragma once

#include <string>

namespace Vantor::Server {

struct VantorRequestResult {
  std::string code;
  std::string msg;
  std::string error_num;
  std::string show_msg;
  std::string time;
};

// Keys in this order on the wire: "encrypt_key" (Base64 of the RSA-encrypted AES key
// text), "encrypt_data" (Base64 of the AES-encrypted payload).
struct VantorServerCiphertextContent {
  std::string encrypt_key;
  std::string encrypt_data;
};

struct VantorServerCiphertext : VantorRequestResult {
  VantorServerCiphertextContent data;
};

}  // namespace Vantor::Server
