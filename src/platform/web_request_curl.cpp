// libcurl backend of the web-request piece: one multi handle advanced by Poll(), never
// blocking; every transfer has explicit connect and total time-outs, no signals, TLS
// verification on, http and https only, no redirects, and a bounded answer. An extra CA file
// (a self-hosted server, tests) is trusted beside the system's store, never instead of
// verification.
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/log.h"
#include "platform/web_request.h"

namespace platform {
namespace {

// Runs web requests through one curl multi handle. Send builds a Transfer, configures its easy
// handle and adds it to the multi handle; Poll lets curl move the data, turns what ended into
// responses and then runs the completions. A Transfer owns what curl points into while it works
// (headers, form, answer and error text), so it must stay at one address until its easy handle has
// left the multi handle. Requests that fail in set-up wait in failed_ for the next Poll, so Send
// itself never runs a completion.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  std::shared_ptr<WebRequest> request;
  std::string body;
  std::size_t limit = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first because it still refers to the header list and the form. Both of
    // those may be null, which their free functions accept.
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    curl_mime_free(mime);
  }
};

std::size_t WriteAnswer(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // An answer of exactly `limit` bytes passes. With a limit of 10 and 8 bytes held, a chunk of 3
  // makes 11 and stops the transfer.
  if (t->body.size() + n > t->limit) {
    // Lets Classify tell this stop from other write errors.
    t->tooLarge = true;
    return 0;  // makes curl stop the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

bool LooksLikeImage(const std::string& b) {
  auto starts = [&](std::string_view sig) { return b.compare(0, sig.size(), sig) == 0; };
  // A body shorter than a signature does not match it. The size test must come before compare(8,
  // ...), which throws when the body has fewer than 8 bytes. RIFF also holds other formats, hence
  // the second mark at offset 8.
  return starts("\x89PNG\r\n\x1a\n") || starts("\xFF\xD8\xFF") || starts("GIF8") || starts("BM") ||
         (b.size() >= 12 && starts("RIFF") && b.compare(8, 4, "WEBP") == 0);
}

// Adds the certificates of the extra CA file to the store curl has filled from the system's
// (libcurl is built on OpenSSL here); a file that cannot be read fails the transfer.
CURLcode TrustExtraCa(CURL*, void* sslContext, void* caFile) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  const bool loaded =
      store != nullptr && X509_STORE_load_file(store, static_cast<std::string*>(caFile)->c_str());
  // OpenSSL keeps errors in a queue per thread; entries left by the load could be taken for a
  // failure of a later TLS call.
  ERR_clear_error();
  return loaded ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

class CurlWebClient final : public WebClient {
 public:
  explicit CurlWebClient(CurlWebOptions options) : options_(std::move(options)) {
    // A function-local static, so the global set-up runs once per process however many clients are
    // made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) Log::Error("web requests: libcurl could not be initialised");
    multi_ = curl_multi_init();
  }

  ~CurlWebClient() override {
    // Each handle leaves the multi handle before either is cleaned up. The client pointer is
    // cleared so that Abort does not call Cancel, which would erase from transfers_ during the
    // loop; the completions are dropped.
    for (auto& [easy, transfer] : transfers_) {
      curl_multi_remove_handle(multi_, easy);
      transfer->request->client = nullptr;
      transfer->request->Abort();
    }
    transfers_.clear();
    curl_multi_cleanup(multi_);
  }

  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  std::shared_ptr<WebRequest> Send(WebRequestOptions options,
                                   WebRequest::Completion done) override {
    auto request = std::make_shared<WebRequest>(std::move(options), std::move(done));
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    const WebRequestOptions& o = request->Options();
    transfer->limit = o.maxAnswerBytes;
    transfer->easy = curl_easy_init();
    // The null tests come first, so Configure gets a valid handle. A multi handle that could not
    // be made sends every request to failed_.
    if (multi_ == nullptr || transfer->easy == nullptr || !Configure(*transfer, o) ||
        curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
      failed_.push_back(request);
      return request;
    }
    request->client = this;
    request->backendData = transfer.get();
    // Keyed by the easy handle, since that is what curl's messages carry. The map holds a pointer,
    // so a rehash does not move the Transfer that curl writes to.
    transfers_.emplace(transfer->easy, std::move(transfer));
    return request;
  }

  void Poll() override {
    std::vector<std::pair<std::shared_ptr<WebRequest>, WebResponse>> ended;
    for (auto& request : failed_) {
      ended.emplace_back(
          std::move(request),
          WebResponse{WebResult::NetworkError, 0, "request could not be set up", {}});
    }
    failed_.clear();
    if (!transfers_.empty()) {
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = transfers_.find(msg->easy_handle);
        if (it == transfers_.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers_.erase(it);
        curl_multi_remove_handle(multi_, transfer->easy);
        ended.emplace_back(transfer->request, Classify(*transfer, msg->data.result));
      }
    }
    // Completions run last: they may send new requests.
    for (auto& [request, response] : ended) request->Finish(std::move(response));
  }

  void Wait(std::chrono::milliseconds most) override {
    // Returns at once when only failed_ has entries: they need no network, just the next Poll.
    if (transfers_.empty()) return;
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(most.count()), nullptr);
  }

  std::size_t InFlight() const override { return transfers_.size() + failed_.size(); }

  void Cancel(WebRequest& request) override {
    auto* transfer = static_cast<Transfer*>(request.backendData);
    std::erase_if(failed_, [&](const auto& r) { return r.get() == &request; });
    if (transfer == nullptr) return;
    request.backendData = nullptr;
    // The handle must leave the multi handle before the erase, which destroys the Transfer and
    // with it the easy handle and its buffers.
    curl_multi_remove_handle(multi_, transfer->easy);
    transfers_.erase(transfer->easy);
  }

 protected:
  // Looks for an interface that is up, running, not loopback and has an IPv4 or IPv6 address. This
  // shows a connection, not that a given server answers; a device with loopback alone gives false.
  bool DetectReachable() const override {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a != nullptr && !found; a = a->ifa_next) {
      // An interface without an address is listed with a null pointer.
      if (a->ifa_addr == nullptr) continue;
      const int family = a->ifa_addr->sa_family;
      const unsigned flags = a->ifa_flags;
      found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
              (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(list);
    return found;
  }

 private:
  // Returns false when curl refuses the URL option, a header cannot be added or the method is
  // neither GET nor POST; Send then puts the request in failed_.
  bool Configure(Transfer& t, const WebRequestOptions& o) {
    CURL* e = t.easy;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, o.url.c_str()) == CURLE_OK;
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as the answer itself: a 302 is below 400, so Classify does not treat
    // it as an HTTP error.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(o.totalTimeout.count()));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl check that the certificate names the host.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) {
      curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, TrustExtraCa);
      // curl keeps this pointer, so options_ must outlive the transfers; it is a member of the
      // client that owns them.
      curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &options_.caFile);
    }
    // Stops early when the server announces a size over the limit. WriteAnswer covers answers
    // whose size is not known beforehand.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxAnswerBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteAnswer);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "zorvik/0.1");
    for (const auto& [name, value] : o.headers) {
      std::string line = name;
      line += ": ";
      line += value;
      curl_slist* next = curl_slist_append(t.headers, line.c_str());
      // The headers added so far stay in t.headers, and the Transfer frees them.
      if (next == nullptr) return false;
      t.headers = next;
    }
    if (t.headers != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (o.method == "POST") {
      if (!o.form.empty()) {
        t.mime = curl_mime_init(e);
        for (const FormPart& part : o.form) {
          curl_mimepart* p = curl_mime_addpart(t.mime);
          curl_mime_name(p, part.name.c_str());
          curl_mime_data(p, part.data.data(), part.data.size());
          if (part.binary) {
            curl_mime_filename(p, "file.dat");
            curl_mime_type(p, "application/octet-stream");
          }
        }
        curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
      } else {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // Must be set before COPYPOSTFIELDS, which copies this many bytes. Without it curl would
        // measure the body as a C string and cut it at the first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, o.body.c_str());
      }
    } else if (o.method != "GET") {
      return false;
    }
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    return ok;
  }

  // The order of the tests decides the result. Size comes first because WriteAnswer's stop also
  // arrives as a curl error, and status comes before the image check, so a 404 with an HTML page
  // is an HttpError even when an image was expected.
  static WebResponse Classify(Transfer& t, CURLcode code) {
    WebResponse r;
    // Stays 0 when no answer arrived, as with a refused connection.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.result = WebResult::DataError;
      r.error = "answer larger than " + std::to_string(t.limit) + " bytes";
      return r;
    }
    if (code != CURLE_OK) {
      r.result = WebResult::NetworkError;
      // The error buffer names host and port at most, never the path or query.
      r.error = t.error[0] != '\0' ? t.error : curl_easy_strerror(code);
      return r;
    }
    // Moved before the status test, so an HttpError still carries the server's text.
    r.body = std::move(t.body);
    if (r.responseCode >= 400) {
      r.result = WebResult::HttpError;
      r.error = "HTTP/1.1 " + std::to_string(r.responseCode);
      return r;
    }
    if (t.request->Options().expectImage && !LooksLikeImage(r.body)) {
      r.result = WebResult::DataError;
      r.error = "answer is not an image";
      r.body.clear();
      return r;
    }
    r.result = WebResult::Success;
    return r;
  }

  CurlWebOptions options_;
  CURLM* multi_ = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers_;
  std::vector<std::shared_ptr<WebRequest>> failed_;
};

}  // namespace

std::unique_ptr<WebClient> MakeCurlWebClient(const CurlWebOptions& options) {
  return std::make_unique<CurlWebClient>(options);
}

}  // namespace platform
