// Shared pieces of the server client tests: the shipped settings, a log capture, a frame
// driver that polls the network once per frame, and answer envelopes made with the
// development private key.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app_settings.h"
#include "platform/crypto.h"
#include "platform/frame_loop.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/web_request.h"
#include "server/Utils.h"

namespace servertest {

// The token answer of a linked WeChat account.
inline constexpr const char* kWeChatToken =
    R"({"access_token":"tok-1","expires_in":7200,"refresh_token":"ref-1","openid":"o-1","scope":"s"})";

// The in-memory web client a game session installs.
inline platform::MemoryWebClient& MemoryWeb() {
  return dynamic_cast<platform::MemoryWebClient&>(platform::WebClient::Current());
}

inline std::filesystem::path DataDir() { return ZORVIK_SOURCE_DATA_DIR; }

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped settings, changed by `edit`, installed for the program.
inline void InstallSettings(const std::function<void(platform::Json&)>& edit = {}) {
  platform::Json root =
      platform::AppSettings::Load(DataDir() / "settings.json", std::nullopt).Root();
  if (edit) edit(root);
  platform::AppSettings::Install(platform::AppSettings(std::move(root)));
  Vantor::Utils::LoadSettings(platform::AppSettings::Current());
}

inline const platform::crypto::RsaPrivateKey& DevPrivateKey() {
  static const auto key =
      platform::crypto::RsaPrivateKey::FromPem(ReadText(DataDir() / "reportd/dev_private_key.pem"));
  return key;
}

// An answer as the report server sends it: the payload under `aesKey`, that key made with
// the private key.
inline std::string AnswerEnvelope(const std::string& payload, const std::string& aesKey) {
  namespace crypto = platform::crypto;
  platform::OrderedJson answer = {
      {"code", "success"}, {"msg", ""}, {"error_num", "0"}, {"show_msg", ""}, {"time", "0"}};
  answer["data"] = {{"encrypt_key", crypto::Base64Encode(DevPrivateKey().Sign(aesKey))},
                    {"encrypt_data", crypto::Base64Encode(crypto::AesEcbEncrypt(aesKey, payload))}};
  return answer.dump();
}

// Every log line while alive, debug lines included.
class LogCapture {
 public:
  LogCapture() : wasDebug_(platform::Log::IsDebugEnabled()) {
    platform::Log::SetDebugEnabled(true);
    platform::Log::SetSink(
        [this](platform::LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  ~LogCapture() {
    platform::Log::SetSink({});
    platform::Log::SetDebugEnabled(wasDebug_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(std::string_view start) const {
    for (const auto& line : lines) {
      if (line.starts_with(start)) return true;
    }
    return false;
  }
  bool Contains(std::string_view part) const {
    for (const auto& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> lines;

 private:
  bool wasDebug_;
};

// Owns the web client of a test and steps frames, polling it once per frame.
class FrameDriver {
 public:
  explicit FrameDriver(std::unique_ptr<platform::WebClient> client) {
    client->SetReachabilityOverride(true);
    web_ = client.get();
    platform::WebClient::Install(std::move(client));
    poller_ = platform::FrameLoop::pollers().AddListener([this] { web_->Poll(); });
  }
  ~FrameDriver() {
    platform::FrameLoop::pollers().RemoveListener(poller_);
    platform::FrameLoop::Reset();
    platform::WebClient::Install(nullptr);
  }
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  platform::WebClient& web() { return *web_; }

  void Step() {
    platform::FrameLoop::Step(1.0f / 60.0f);
    ++frames;
  }
  // Steps until `done` holds or `maxFrames` have run; between frames it lets the network
  // make progress for at most `idle` so that real exchanges do not spin the processor.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 6000,
                 std::chrono::milliseconds idle = std::chrono::milliseconds(2)) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
      web_->Wait(idle);
    }
    return done();
  }

  long frames = 0;

 private:
  platform::WebClient* web_;
  platform::Event<>::Id poller_;
};

}  // namespace servertest
