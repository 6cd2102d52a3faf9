// Web requests: GET with a query, POST with a raw body or a form, headers, time-outs, a
// bounded answer, image download and device reachability. Requests run in the background
// and advance only in Poll(), which the frame loop calls once per frame and which never
// blocks; completions run inside Poll() on the calling (main) thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class WebResult {
  InProgress,
  Success,
  // No usable answer: refused or dropped connection, time-out, bad address, TLS failure.
  NetworkError,
  // The server answered with a status of 400 or more.
  HttpError,
  // An answer arrived but cannot be used: larger than allowed, or not an image.
  DataError,
};

struct FormPart {
  std::string name;
  std::string data;
  bool binary = false;  // sent as a file part instead of a text field
};

struct WebRequestOptions {
  std::string method = "GET";  // "GET" or "POST"
  std::string url{};           // the full address, query included
  std::vector<std::pair<std::string, std::string>> headers{};
  std::string body{};            // raw body of a POST
  std::vector<FormPart> form{};  // multipart body of a POST; takes the place of `body`
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
  std::size_t maxAnswerBytes = std::size_t{1} << 20;
  bool expectImage = false;  // the answer must start like a PNG, JPEG, GIF, BMP or WebP file
};

struct WebResponse {
  WebResult result = WebResult::InProgress;
  long responseCode = 0;
  std::string error;  // a short text for a failure, empty on success; never holds the query
  std::string body;
};

// A request as seen by its sender. The client keeps it alive while it runs.
class WebRequest {
 public:
  using Completion = std::function<void(const WebResponse&)>;

  WebRequest(WebRequestOptions options, Completion done)
      : options_(std::move(options)), done_(std::move(done)) {}

  bool IsDone() const { return response_.result != WebResult::InProgress; }
  const WebResponse& Response() const { return response_; }
  const WebRequestOptions& Options() const { return options_; }

  // Stops a running request: it ends as a network error "aborted" and its completion is
  // not called. Does nothing once the request is done.
  void Abort();

  // For backends: ends the request and calls its completion (once).
  void Finish(WebResponse response);
  void* backendData = nullptr;
  class WebClient* client = nullptr;

 private:
  WebRequestOptions options_;
  Completion done_;
  WebResponse response_;
};

class WebClient {
 public:
  virtual ~WebClient() = default;

  // Starts a request; it advances in the following calls of Poll().
  virtual std::shared_ptr<WebRequest> Send(WebRequestOptions options,
                                           WebRequest::Completion done = {}) = 0;
  // Advances every running request without blocking and runs the completions of those
  // that ended.
  virtual void Poll() = 0;
  // For tools and tests only, never the frame loop: blocks until there is network activity
  // or `most` has passed.
  virtual void Wait(std::chrono::milliseconds most) = 0;
  virtual std::size_t InFlight() const = 0;

  // Whether the device has a network connection; an override set by a test or the program
  // replaces the detection.
  bool IsReachable() const { return reachableOverride_ ? *reachableOverride_ : DetectReachable(); }
  void SetReachabilityOverride(std::optional<bool> reachable) { reachableOverride_ = reachable; }
  // A backend that reaches no network by design (a headless run): its requests fail at once,
  // as expected rather than as a fault.
  virtual bool IsOffline() const { return false; }

  // Called by WebRequest::Abort.
  virtual void Cancel(WebRequest& request) = 0;

  // Options of a download of a picture: GET, answer bounded to 8 MiB, image check.
  static WebRequestOptions ImageDownload(std::string url);

  // The client of the running program: a MemoryWebClient until one is installed.
  static WebClient& Current();
  static void Install(std::unique_ptr<WebClient> client);

 protected:
  virtual bool DetectReachable() const = 0;

 private:
  std::optional<bool> reachableOverride_;
};

// Aborts a request that is still running when the guard goes (a routine that is stopped
// releases its request this way).
class RequestRelease {
 public:
  explicit RequestRelease(std::shared_ptr<WebRequest> request) : request_(std::move(request)) {}
  ~RequestRelease() {
    if (request_) request_->Abort();
  }
  RequestRelease(const RequestRelease&) = delete;
  RequestRelease& operator=(const RequestRelease&) = delete;

 private:
  std::shared_ptr<WebRequest> request_;
};

struct CurlWebOptions {
  // A PEM file of certificate authorities trusted beside the system's store (a self-hosted
  // server, tests); empty: the system's store alone.
  std::string caFile;
};

// The libcurl (multi interface) backend. TLS peer and host verification are always on; no
// option turns them off.
std::unique_ptr<WebClient> MakeCurlWebClient(const CurlWebOptions& options = {});

// In-memory backend for tests and headless runs. A responder may answer a request (the
// answer arrives at the next Poll); requests it leaves unanswered stay in flight until
// Complete() is called. Without a responder every request fails as a network error.
class MemoryWebClient : public WebClient {
 public:
  using Responder = std::function<std::optional<WebResponse>(const WebRequestOptions&)>;

  MemoryWebClient() = default;
  ~MemoryWebClient() override;

  void SetResponder(Responder responder) { responder_ = std::move(responder); }
  void SetReachable(bool reachable) { reachable_ = reachable; }
  // Without a responder nothing is ever answered but "no network backend installed".
  bool IsOffline() const override { return !responder_; }

  std::shared_ptr<WebRequest> Send(WebRequestOptions options,
                                   WebRequest::Completion done = {}) override;
  void Poll() override;
  void Wait(std::chrono::milliseconds) override {}
  std::size_t InFlight() const override { return running_.size(); }
  void Cancel(WebRequest& request) override;

  // Every request sent so far, oldest first.
  const std::vector<WebRequestOptions>& Sent() const { return sent_; }
  // Ends the oldest unanswered request still in flight; false when there is none.
  bool CompleteOldest(WebResponse response);

 protected:
  bool DetectReachable() const override { return reachable_; }

 private:
  struct Entry {
    std::shared_ptr<WebRequest> request;
    std::optional<WebResponse> answer;
  };
  Responder responder_;
  bool reachable_ = true;
  std::deque<Entry> running_;
  std::vector<WebRequestOptions> sent_;
};

}  // namespace platform
