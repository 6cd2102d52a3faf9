// The event loop of the report server. Every connection is in one phase, and every phase
// but Busy keeps its connections in a list ordered by deadline: each list has one fixed
// time-out and connections join it at its back, so its front is always the next to expire.
#include "http/http_server.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "http/byte_stream.h"
#include "http/tls_context.h"
#include "http/worker_pool.h"

namespace reportd {
namespace {

using Clock = std::chrono::steady_clock;

// These two ids mark the listener and the wake-up descriptor in epoll events. Connections count up
// from 2, so they can never be mistaken for either.
constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kWakeId = 1;
constexpr std::chrono::milliseconds kLinger{2000};
constexpr std::chrono::milliseconds kStopGrace{2000};
// 1 MiB, the most that a closing connection may still send before it is cut off.
constexpr std::size_t kMaxDiscarded = 1 << 20;
constexpr std::size_t kMaxLoggedPath = 200;

enum class Phase { Reading, Busy, Writing, Idle, Closing };

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 413:
      return "Payload Too Large";
    case 417:
      return "Expectation Failed";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 503:
      return "Service Unavailable";
    case 505:
      return "HTTP Version Not Supported";
    default:
      return status < 400 ? "OK" : "Error";
  }
}

// The whole answer in one buffer, so that it leaves in one write.
std::string Serialize(const HttpResponse& response, bool close) {
  std::string out;
  out.reserve(160 + response.body.size());
  out += "HTTP/1.1 ";
  out += std::to_string(response.status);
  out += ' ';
  out += Reason(response.status);
  out += "\r\n";
  if (!response.contentType.empty()) {
    out += "Content-Type: ";
    out += response.contentType;
    out += "\r\n";
  }
  out += "Content-Length: ";
  out += std::to_string(response.body.size());
  // The Connection header must agree with what the loop does after the write, so the caller
  // settles closeAfter before serializing.
  out += close ? "\r\nConnection: close\r\n\r\n" : "\r\nConnection: keep-alive\r\n\r\n";
  out += response.body;
  return out;
}

// A path as it may go into a log line: printable ASCII, bounded.
std::string Printable(std::string_view path) {
  std::string out(path.substr(0, kMaxLoggedPath));
  for (char& c : out) {
    // Spaces, line breaks, control characters and bytes outside ASCII become '?', so "/a b" is
    // logged as "/a?b" and a path cannot start a log line of its own.
    if (c <= ' ' || c > '~') c = '?';
  }
  return out;
}

void SetNoDelay(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace

// All connection state belongs to the thread inside Run and needs no lock. Other threads reach the
// loop in two ways: a worker appends to done_ under doneMutex_, and Stop sets an atomic flag. Both
// then write to the eventfd, which brings epoll_wait back so that Woken can act on the loop's own
// thread.
class HttpServer::Loop {
 public:
  Loop(HttpServerOptions options, const Router& router)
      : options_(std::move(options)),
        router_(router),
        pool_(std::make_unique<WorkerPool>(options_.workers, options_.maxQueued)) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || wake_ < 0) throw std::runtime_error("no event loop: " + Errno());
    AddWatch(wake_, kWakeId, EPOLLIN);
  }

  ~Loop() {
    // The workers finish first: their completions reach this object.
    pool_.reset();
    connections_.clear();
    if (listener_ >= 0) close(listener_);
    close(wake_);
    close(epoll_);
  }

  int Listen() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(options_.port);
    if (getaddrinfo(options_.bind.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
      throw std::runtime_error(options_.bind + " is not an address to listen on");
    }
    const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    const bool ok = fd >= 0 && setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
                    bind(fd, found->ai_addr, found->ai_addrlen) == 0 && listen(fd, 1024) == 0;
    freeaddrinfo(found);
    if (!ok) {
      // The error text is taken before close, which may overwrite errno.
      const std::string error = Errno();
      if (fd >= 0) close(fd);
      throw std::runtime_error("cannot listen on " + options_.bind + ":" + port + ": " + error);
    }
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    // Port 0 lets the kernel choose a port, so the real number is read back from the socket and
    // returned.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    listener_ = fd;
    AddWatch(listener_, kListenerId, EPOLLIN);
    return address.ss_family == AF_INET6
               ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
               : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  }

  void Run() {
    epoll_event events[256];
    while (!Finished()) {
      const int n = epoll_wait(epoll_, events, 256, NextTimeoutMs());
      // After an interrupted wait n is -1, so the event loop below is skipped and the deadlines
      // are still handled.
      if (n < 0 && errno != EINTR) throw std::runtime_error("event loop: " + Errno());
      for (int i = 0; i < n; ++i) {
        const std::uint64_t id = events[i].data.u64;
        if (id == kListenerId) {
          AcceptAll();
        } else if (id == kWakeId) {
          Woken();
        } else if (auto it = connections_.find(id); it != connections_.end()) {
          OnEvent(*it->second, events[i].events);
        }
      }
      // Runs before expiry, so that requests already received are taken up first; the time is read
      // afresh because the handling above may have taken a while.
      RunPipelined();
      const Clock::time_point now = Clock::now();
      Expire(now);
      if (listenerPaused_ && !stopping_ && now >= pausedUntil_) ResumeListener();
    }
  }

  void Stop() {
    // The flag is set before the wake-up, so the loop sees it when it handles that wake-up.
    stopRequested_ = true;
    Wake();
  }

 private:
  struct Connection {
    Connection(std::uint64_t connectionId, int fd, SSL_CTX* tls)
        : id(connectionId), stream(fd, tls) {}
    std::uint64_t id;
    ByteStream stream;
    Phase phase = Phase::Reading;
    // The deadline list that holds this connection, with its place in it; null while Busy, which
    // has no time-out here. List iterators stay valid when neighbours leave, so removal needs no
    // search.
    std::list<Connection*>* timers = nullptr;
    std::list<Connection*>::iterator timerPos;
    Clock::time_point deadline;
    // The event mask last given to epoll, kept so that Watch can skip a system call that would
    // change nothing.
    std::uint32_t watched = 0;
    bool watching = true;
    bool needsOtherDirection = false;
    bool peerGone = false;  // hung up while its request was at a worker
    std::string in;
    // Kept between reads, so a body that arrives in many pieces does not have its head parsed
    // again each time.
    std::optional<RequestHead> head;  // of the request being read, once complete
    bool continueSent = false;
    bool closeAfter = false;
    std::string out;
    std::size_t sent = 0;
    std::size_t discarded = 0;
  };

  struct Completion {
    std::uint64_t id;
    std::string method;
    std::string path;
    HttpResponse response;
  };

  static std::string Errno() { return std::strerror(errno); }

  void AddWatch(int fd, std::uint64_t id, std::uint32_t events) {
    epoll_event e{};
    e.events = events;
    e.data.u64 = id;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e);
  }

  void Wake() {
    const std::uint64_t one = 1;
    // The result can be ignored: the write would block only if the counter were full, and then the
    // loop is due to wake anyway.
    [[maybe_unused]] const ssize_t n = write(wake_, &one, sizeof one);
  }

  // --- phases and deadlines

  std::list<Connection*>* TimersOf(Phase phase) {
    switch (phase) {
      case Phase::Reading:
        return &reading_;
      case Phase::Writing:
        return &writing_;
      case Phase::Idle:
        return &idle_;
      case Phase::Closing:
        return &closing_;
      case Phase::Busy:
        return nullptr;
    }
    return nullptr;
  }

  std::chrono::milliseconds TimeoutOf(Phase phase) const {
    switch (phase) {
      case Phase::Reading:
        return options_.requestTimeout;
      case Phase::Writing:
        return options_.writeTimeout;
      case Phase::Idle:
        return options_.idleTimeout;
      case Phase::Closing:
        return kLinger;
      case Phase::Busy:
        return {};
    }
    return {};
  }

  void SetPhase(Connection& c, Phase phase) {
    // The connection must leave its old list first, since timerPos is overwritten below. Entering
    // the same phase again also restarts its deadline.
    if (c.timers != nullptr) c.timers->erase(c.timerPos);
    c.phase = phase;
    c.timers = TimersOf(phase);
    c.needsOtherDirection = false;
    if (c.timers != nullptr) {
      c.deadline = Clock::now() + TimeoutOf(phase);
      c.timerPos = c.timers->insert(c.timers->end(), &c);
    }
    Watch(c);
  }

  void Watch(Connection& c) {
    if (!c.watching) return;
    std::uint32_t wanted = 0;
    switch (c.phase) {
      // While TLS needs the other direction first, only that one can make progress; watching
      // both would wake the loop for nothing as long as the first stays ready.
      case Phase::Reading:
      case Phase::Idle:
      case Phase::Closing:
        wanted = c.needsOtherDirection ? EPOLLOUT : EPOLLIN;
        break;
      case Phase::Writing:
        wanted = c.needsOtherDirection ? EPOLLIN : EPOLLOUT;
        break;
      case Phase::Busy:
        // Even with an empty mask epoll reports hang-ups and errors, which is how a Busy
        // connection learns that its peer has gone.
        wanted = 0;
        break;
    }
    if (wanted == c.watched) return;
    epoll_event e{};
    e.events = wanted;
    e.data.u64 = c.id;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, c.stream.Fd(), &e);
    c.watched = wanted;
  }

  int NextTimeoutMs() const {
    std::optional<Clock::time_point> next;
    for (const auto* list : {&reading_, &writing_, &idle_, &closing_}) {
      if (!list->empty() && (!next || list->front()->deadline < *next)) {
        next = list->front()->deadline;
      }
    }
    if (stopping_ && (!next || stopDeadline_ < *next)) next = stopDeadline_;
    if (listenerPaused_ && (!next || pausedUntil_ < *next)) next = pausedUntil_;
    // With nothing to wait for, -1 lets epoll_wait sleep until an event comes.
    if (!next) return -1;
    // Rounded up, so that 0.4 ms left becomes 1 ms; rounding down would give 0 and spin until the
    // deadline. The cap of 60 seconds is harmless, because an early wake-up only computes the wait
    // again.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
    return static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, 60000));
  }

  void Expire(Clock::time_point now) {
    for (auto* list : {&reading_, &writing_, &idle_, &closing_}) {
      while (!list->empty() && list->front()->deadline <= now) Close(*list->front());
    }
  }

  // Destroys the connection, so no caller may touch `c` afterwards. The timer entry and the epoll
  // watch go first, while the object and its descriptor still exist.
  void Close(Connection& c) {
    if (c.timers != nullptr) c.timers->erase(c.timerPos);
    if (c.watching) epoll_ctl(epoll_, EPOLL_CTL_DEL, c.stream.Fd(), nullptr);
    connections_.erase(c.id);
    // A slot and a descriptor have just come free, so a resting listener can accept again at once.
    if (listenerPaused_ && !stopping_) ResumeListener();
  }

  // --- accepting

  void AcceptAll() {
    while (!stopping_) {
      if (connections_.size() >= options_.maxConnections) {
        if (idle_.empty()) {
          PauseListener();
          return;
        }
        // At the limit, the connection that has been idle longest makes room for the new one.
        // Connections in the middle of a request are not given up for it.
        Close(*idle_.front());
      }
      const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        // The process or the system is out of descriptors. Closing an idle connection frees one
        // and the accept is tried again. Other errors, including an empty backlog, just return,
        // since the level-triggered watch reports again when there is more to accept.
        if (errno == EMFILE || errno == ENFILE) {
          if (!idle_.empty()) {
            Close(*idle_.front());
            continue;
          }
          PauseListener();
        }
        return;
      }
      SetNoDelay(fd);
      const std::uint64_t id = nextId_++;
      auto owned = std::make_unique<Connection>(
          id, fd, options_.tls != nullptr ? options_.tls->Native() : nullptr);
      // The stream already owns the descriptor, so dropping `owned` here closes it too.
      if (!owned->stream.Usable()) continue;
      Connection& c = *owned;
      connections_.emplace(id, std::move(owned));
      AddWatch(fd, id, EPOLLIN);
      // Records the mask just registered, so that the Watch call within SetPhase finds nothing to
      // change.
      c.watched = EPOLLIN;
      SetPhase(c, Phase::Reading);
    }
  }

  // With no descriptor or slot left, the listener rests until a connection closes (or for a
  // tenth of a second) instead of waking the loop for a backlog it cannot take.
  void PauseListener() {
    // Extended even when already paused, so each failed attempt buys another rest.
    pausedUntil_ = Clock::now() + std::chrono::milliseconds(100);
    if (listenerPaused_) return;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_, nullptr);
    listenerPaused_ = true;
  }

  void ResumeListener() {
    listenerPaused_ = false;
    AddWatch(listener_, kListenerId, EPOLLIN);
  }

  // --- events of a connection

  void OnEvent(Connection& c, std::uint32_t events) {
    switch (c.phase) {
      case Phase::Idle:
        // The first event after an idle spell starts the request time-out. Later reads do not
        // renew it, so a client that sends its request a few bytes at a time still has to finish
        // within that one period.
        SetPhase(c, Phase::Reading);
        ReadRequest(c);
        break;
      case Phase::Reading:
        ReadRequest(c);
        break;
      case Phase::Writing:
        WriteAnswer(c);
        break;
      case Phase::Closing:
        Drain(c);
        break;
      case Phase::Busy:
        // Only a hang-up or an error arrives here; stop watching, the answer closes it.
        if ((events & (EPOLLHUP | EPOLLERR)) != 0) {
          // The watch is level-triggered, so a hang-up would be reported again on every wait while
          // the descriptor stays registered.
          epoll_ctl(epoll_, EPOLL_CTL_DEL, c.stream.Fd(), nullptr);
          c.watching = false;
          c.peerGone = true;
        }
        break;
    }
  }

  void ReadRequest(Connection& c) {
    for (;;) {
      // Buffered bytes are tried before the socket, since a whole pipelined request may be there
      // already. On true, `c` may have been destroyed, so nothing follows but the return.
      if (TakeBufferedRequest(c)) return;
      const IoResult r = c.stream.Read(readBuffer_, sizeof readBuffer_);
      if (r.status == IoStatus::Progress) {
        c.in.append(readBuffer_, r.bytes);
        continue;
      }
      if (r.status == IoStatus::WouldBlock) {
        c.needsOtherDirection = r.needsOtherDirection;
        Watch(c);
        return;
      }
      // The peer closed or the read failed before the request was complete, so there is nobody to
      // answer and the partial input is dropped.
      Close(c);
      return;
    }
  }

  // True when the connection left the Reading phase: its request went to a worker, it was
  // refused, or it closed.
  bool TakeBufferedRequest(Connection& c) {
    if (c.in.empty()) return false;
    if (!c.head) {
      RequestHead head = ParseRequestHead(c.in, options_.limits);
      if (head.status == RequestHead::Status::Incomplete) return false;
      if (head.status == RequestHead::Status::Refused) {
        HttpResponse refusal;
        refusal.status = head.refusal;
        // After a refused head there is no telling where the next request would begin, so the
        // connection ends with this answer. Method and path were not established either, hence the
        // dashes in the log.
        c.closeAfter = true;
        Answer(c, refusal, "-", "-");
        return true;
      }
      c.head = std::move(head);
    }
    const std::size_t whole = c.head->headBytes + c.head->bodyBytes;
    if (c.in.size() < whole) {
      // The interim answer goes out once, and only if the body is not here yet. The result is
      // inverted: a successful send keeps the connection reading (false), while a failed one has
      // closed it (true).
      if (c.head->expectContinue && !c.continueSent) return !SendContinue(c);
      return false;
    }
    HttpRequest request = std::move(c.head->request);
    request.body = c.in.substr(c.head->headBytes, c.head->bodyBytes);
    // Removes just this request. With a head of 120 bytes, a body of 30 and 200 bytes buffered,
    // the last 50 stay as the start of the next request.
    c.in.erase(0, whole);
    c.head.reset();
    c.continueSent = false;
    // A request taken up while the server is stopping gets the last answer on its connection,
    // whatever the client asked for.
    c.closeAfter = !request.keepAlive || stopping_;
    Dispatch(c, std::move(request));
    return true;
  }

  // The interim answer is tiny and nothing else is being written then; false (and
  // the connection closed) in the odd case that it does not fit the socket at once.
  bool SendContinue(Connection& c) {
    static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    const IoResult r = c.stream.Write(kContinue.data(), kContinue.size());
    if (r.status != IoStatus::Progress || r.bytes != kContinue.size()) {
      Close(c);
      return false;
    }
    c.continueSent = true;
    return true;
  }

  void Dispatch(Connection& c, HttpRequest request) {
    SetPhase(c, Phase::Busy);
    // Copied because the request moves into the task, and the 503 below still needs both for the
    // log.
    std::string method = request.method;
    std::string path = request.path;
    // The task carries the connection's id, not a reference, and leaves the connection itself to
    // the loop's thread. It hands over the answer first and wakes the loop second, so a wake-up
    // always finds its completion in done_.
    const bool queued = pool_->TrySubmit([this, id = c.id, request = std::move(request)]() mutable {
      HttpResponse response = router_.Dispatch(request);
      {
        const std::lock_guard lock(doneMutex_);
        done_.push_back(
            {id, std::move(request.method), std::move(request.path), std::move(response)});
      }
      Wake();
    });
    // The queue is full, so the loop answers by itself at once. The connection stays usable if the
    // client asked to keep it.
    if (!queued) {
      HttpResponse busy;
      busy.status = 503;
      Answer(c, busy, method, path);
    }
  }

  void Woken() {
    std::uint64_t count = 0;
    // The counter is reset before done_ is taken. A completion added after the swap then raises it
    // again and is met on the next round; in the reverse order its wake-up could be swallowed.
    [[maybe_unused]] const ssize_t n = read(wake_, &count, sizeof count);
    if (stopRequested_ && !stopping_) BeginStop();
    std::vector<Completion> done;
    {
      const std::lock_guard lock(doneMutex_);
      // Swapping keeps the lock short: the answers are written without it, while workers can go on
      // adding.
      done.swap(done_);
    }
    for (Completion& d : done) {
      auto it = connections_.find(d.id);
      if (it == connections_.end()) continue;
      Connection& c = *it->second;
      // The peer hung up during the work, so the answer is dropped. The close was put off until
      // now because the connection was Busy.
      if (c.peerGone) {
        Close(c);
        continue;
      }
      if (stopping_) c.closeAfter = true;
      Answer(c, d.response, d.method, d.path);
    }
  }

  void Answer(Connection& c, const HttpResponse& response, std::string_view method,
              std::string_view path) {
    if (options_.log) options_.log(method, Printable(path), response.status);
    c.out = Serialize(response, c.closeAfter);
    c.sent = 0;
    SetPhase(c, Phase::Writing);
    // Tries to write at once, since a short answer mostly fits the socket buffer and needs no
    // further trip through epoll. The connection may be closed on return.
    WriteAnswer(c);
  }

  void WriteAnswer(Connection& c) {
    while (c.sent < c.out.size()) {
      // On WouldBlock neither `out` nor `sent` changes, so the next call repeats the same buffer
      // and length, as OpenSSL by default demands when a write is retried.
      const IoResult r = c.stream.Write(c.out.data() + c.sent, c.out.size() - c.sent);
      if (r.status == IoStatus::Progress) {
        c.sent += r.bytes;
        continue;
      }
      if (r.status == IoStatus::WouldBlock) {
        c.needsOtherDirection = r.needsOtherDirection;
        Watch(c);
        return;
      }
      Close(c);
      return;
    }
    c.out.clear();
    c.sent = 0;
    if (c.closeAfter) {
      // While stopping, the connection is closed directly, without the lingering phase.
      if (stopping_) {
        Close(c);
        return;
      }
      c.stream.ShutdownWrite();
      // Anything the client sent beyond the last request will not be answered, so it is dropped
      // before draining.
      c.in.clear();
      SetPhase(c, Phase::Closing);
      Drain(c);
    } else if (!c.in.empty() || c.stream.HasBuffered()) {
      // The client sent its next request already; the loop takes it up, so that a long
      // pipeline is worked through in turn instead of in ever deeper calls.
      SetPhase(c, Phase::Reading);
      // Stored as an id because the connection may close before its turn. TLS bytes held by
      // OpenSSL need this path as well: the socket will not turn readable for them, so epoll would
      // stay silent.
      pipelined_.push_back(c.id);
    } else {
      SetPhase(c, Phase::Idle);
      while (idle_.size() > options_.maxIdle) Close(*idle_.front());
    }
  }

  // Reads what the peer still sends after the last answer until it closes, so that closing
  // does not reset the connection before the peer has read that answer.
  void Drain(Connection& c) {
    for (;;) {
      const IoResult r = c.stream.Discard();
      // The byte count adds up over all calls, and the Closing deadline runs beside it, so a peer
      // that keeps sending cannot hold the connection open. End of input, an error or too many
      // bytes all lead to the close below.
      if (r.status == IoStatus::Progress && (c.discarded += r.bytes) <= kMaxDiscarded) continue;
      if (r.status == IoStatus::WouldBlock) return;
      Close(c);
      return;
    }
  }

  void RunPipelined() {
    // Indexed, with the size read anew each time, because ReadRequest can answer on the spot and
    // append to this very list, which would invalidate iterators.
    for (std::size_t i = 0; i < pipelined_.size(); ++i) {
      auto it = connections_.find(pipelined_[i]);
      // An earlier entry or a deadline may have changed things since the id was stored, so both
      // existence and phase are checked again.
      if (it != connections_.end() && it->second->phase == Phase::Reading) {
        ReadRequest(*it->second);
      }
    }
    pipelined_.clear();
  }

  // --- stopping

  void BeginStop() {
    // Set first, because Close would otherwise resume a paused listener that is about to be
    // closed.
    stopping_ = true;
    stopDeadline_ = Clock::now() + kStopGrace;
    // A paused listener has already left epoll, so only an active one is removed.
    if (listenerPaused_) {
      listenerPaused_ = false;
    } else {
      epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_, nullptr);
    }
    close(listener_);
    listener_ = -1;
    // Collected first, since Close erases from connections_ and would break the iteration. Busy
    // and Writing connections are spared so that their answers can still go out within the grace
    // period.
    std::vector<Connection*> unused;
    for (auto& [id, c] : connections_) {
      if (c->phase != Phase::Busy && c->phase != Phase::Writing) unused.push_back(c.get());
    }
    for (Connection* c : unused) Close(*c);
  }

  bool Finished() const {
    // At the deadline the loop ends even with requests still at workers; the destructor then waits
    // for those threads.
    return stopping_ && (connections_.empty() || Clock::now() >= stopDeadline_);
  }

  HttpServerOptions options_;
  const Router& router_;
  int epoll_ = -1;
  int wake_ = -1;
  int listener_ = -1;
  bool listenerPaused_ = false;
  Clock::time_point pausedUntil_;
  // Atomic because Stop may run on another thread. The loop acts on it through stopping_, which
  // belongs to its own thread.
  std::atomic<bool> stopRequested_ = false;
  bool stopping_ = false;
  Clock::time_point stopDeadline_;
  std::uint64_t nextId_ = 2;
  std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections_;
  std::list<Connection*> reading_, writing_, idle_, closing_;
  std::vector<std::uint64_t> pipelined_;
  char readBuffer_[16 * 1024];
  std::mutex doneMutex_;
  // Finished answers on their way from the workers to the loop; guarded by doneMutex_.
  std::vector<Completion> done_;
  std::unique_ptr<WorkerPool> pool_;  // last: its threads end before the rest goes
};

HttpServer::HttpServer(HttpServerOptions options, const Router& router)
    : loop_(std::make_unique<Loop>(std::move(options), router)) {}

// Defined here because the unique_ptr needs the complete Loop type to destroy it, and the header
// has only its declaration.
HttpServer::~HttpServer() = default;

int HttpServer::Listen() { return loop_->Listen(); }

void HttpServer::Run() { loop_->Run(); }

void HttpServer::Stop() { loop_->Stop(); }

}  // namespace reportd
