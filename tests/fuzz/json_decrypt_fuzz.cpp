// Any answer text through the envelope opener and the wheel answer handling.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_setup.h"
#include "server/HTTPClient.h"

// libFuzzer calls this once before the first input, so the settings and log sink stay installed
// for every run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Vantor::Server::HTTPClient;
  using Vantor::Server::ServerRequestStatus;
  // Built from pointer and length, so zero bytes inside the input are kept and an empty input
  // gives an empty string.
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)HTTPClient::JsonDecrypt(text);
  HTTPClient::HandleRedPackWheelAnswer(ServerRequestStatus::Success, text,
                                       [](ServerRequestStatus, auto) {});
  HTTPClient::HandleWeChatCashingAnswer(ServerRequestStatus::Success, text,
                                        [](ServerRequestStatus, auto) {});
  // libFuzzer expects 0 here; a finding shows up as a crash or an escaped exception, not as a
  // return value.
  return 0;
}
