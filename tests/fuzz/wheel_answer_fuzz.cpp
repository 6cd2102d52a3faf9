// Any plaintext sealed in a valid answer envelope, so that every input reaches the wheel
// table reader behind the decryption.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_setup.h"
#include "platform/crypto.h"
#include "platform/json.h"
#include "server/HTTPClient.h"

namespace {

// Used twice, to encrypt each plaintext and as the content of g_sealedKey; both must hold the same
// key or the table behind the envelope can't be decrypted. Its 16 characters make an AES-128 key.
constexpr const char* kAnswerKey = "Qm3Vx8Lr2Tz6Np1K";
// Filled once at start-up and only read afterwards, which spares each input the slow RSA
// private-key operation.
std::string g_sealedKey;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  std::ifstream in(ZORVIK_SOURCE_DATA_DIR "/reportd/dev_private_key.pem");
  std::ostringstream pem;
  pem << in.rdbuf();
  g_sealedKey = platform::crypto::Base64Encode(
      platform::crypto::RsaPrivateKey::FromPem(pem.str()).Sign(kAnswerKey));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Vantor::Server::HTTPClient;
  using Vantor::Server::ServerRequestStatus;
  const std::string plaintext(reinterpret_cast<const char*>(data), size);
  platform::OrderedJson answer = {{"code", "success"}};
  // Only encrypt_data varies with the input. The ciphertext is raw bytes, so Base64 makes it fit
  // to stand in a JSON string.
  answer["data"] = {{"encrypt_key", g_sealedKey},
                    {"encrypt_data", platform::crypto::Base64Encode(
                                         platform::crypto::AesEcbEncrypt(kAnswerKey, plaintext))}};
  HTTPClient::HandleRedPackWheelAnswer(ServerRequestStatus::Success, answer.dump(),
                                       [](ServerRequestStatus, auto rows) {
                                         // Rows can be absent, as when the plaintext is no wheel
                                         // table. When present, each row's index is touched so
                                         // that a memory checker can notice a bad one.
                                         if (rows) {
                                           for (const auto& row : *rows) (void)row.index.size();
                                         }
                                       });
  return 0;
}
