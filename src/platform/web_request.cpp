// The pieces of web requests shared by every backend, and the in-memory backend.
#include "platform/web_request.h"

#include <algorithm>

namespace platform {
namespace {

// Settles how a request ends and which client the program uses, and answers requests from memory.
// A request is done once its result leaves InProgress; Abort and Finish do nothing after that, so
// a completion runs at most once. MemoryWebClient asks its responder in Send but holds the answer
// until Poll.
std::unique_ptr<WebClient> g_client;

}  // namespace

void WebRequest::Abort() {
  if (IsDone()) return;
  if (client != nullptr) client->Cancel(*this);
  done_ = nullptr;
  response_.result = WebResult::NetworkError;
  response_.error = "aborted";
}

void WebRequest::Finish(WebResponse response) {
  if (IsDone()) return;
  response_ = std::move(response);
  // A response still marked InProgress would leave the request open for ever, so it counts as a
  // failure.
  if (response_.result == WebResult::InProgress) response_.result = WebResult::NetworkError;
  client = nullptr;
  backendData = nullptr;
  // Moved out first: the request is already done when the completion runs, so an Abort from inside
  // it returns at once.
  Completion done = std::move(done_);
  done_ = nullptr;
  if (done) done(response_);
}

WebRequestOptions WebClient::ImageDownload(std::string url) {
  WebRequestOptions options;
  options.url = std::move(url);
  options.maxAnswerBytes = std::size_t{8} << 20;
  options.totalTimeout = std::chrono::seconds(20);
  options.expectImage = true;
  return options;
}

WebClient& WebClient::Current() {
  if (!g_client) g_client = std::make_unique<MemoryWebClient>();
  return *g_client;
}

void WebClient::Install(std::unique_ptr<WebClient> client) { g_client = std::move(client); }

MemoryWebClient::~MemoryWebClient() {
  for (Entry& entry : running_) {
    // Without a client Abort skips Cancel, which would erase from running_ during this loop.
    entry.request->client = nullptr;
    entry.request->Abort();
  }
}

std::shared_ptr<WebRequest> MemoryWebClient::Send(WebRequestOptions options,
                                                  WebRequest::Completion done) {
  sent_.push_back(options);
  auto request = std::make_shared<WebRequest>(std::move(options), std::move(done));
  request->client = this;
  Entry entry{request, std::nullopt};
  if (responder_) {
    entry.answer = responder_(request->Options());
  } else {
    entry.answer = WebResponse{WebResult::NetworkError, 0, "no network backend installed", {}};
  }
  running_.push_back(std::move(entry));
  return request;
}

void MemoryWebClient::Poll() {
  // Completions may send new requests: take the answered ones out before running them.
  std::vector<Entry> answered;
  for (auto it = running_.begin(); it != running_.end();) {
    if (it->answer) {
      answered.push_back(std::move(*it));
      it = running_.erase(it);
    } else {
      ++it;
    }
  }
  // If an earlier completion aborted a later entry, Finish returns without calling that one.
  for (Entry& entry : answered) entry.request->Finish(std::move(*entry.answer));
}

void MemoryWebClient::Cancel(WebRequest& request) {
  std::erase_if(running_, [&](const Entry& e) { return e.request.get() == &request; });
}

bool MemoryWebClient::CompleteOldest(WebResponse response) {
  for (auto it = running_.begin(); it != running_.end(); ++it) {
    if (!it->answer) {
      // Taken out before Finish, because a completion that sends would change running_ and
      // invalidate the iterator.
      Entry entry = std::move(*it);
      running_.erase(it);
      entry.request->Finish(std::move(response));
      return true;
    }
  }
  return false;
}

}  // namespace platform
