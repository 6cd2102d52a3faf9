// Every connection is in one phase, and every phase but Busy keeps its connections in a
// list ordered by deadline: each list has one fixed time-out and connections join it at its
// back, so its front is always the next to expire, and the front of Reading is the oldest
// connection that has not sent a whole request.
#include "http/event_loop.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "http/peer_table.h"
#include "http/router.h"
#include "http/tls_context.h"
#include "http/worker_pool.h"

namespace reportd {
namespace {

constexpr std::uint64_t kListenerId = 0;
constexpr std::uint64_t kWakeId = 1;
constexpr std::chrono::milliseconds kLinger{2000};
constexpr std::chrono::milliseconds kStopGrace{2000};
constexpr std::chrono::milliseconds kListenerRest{100};
constexpr std::size_t kMaxDiscarded = 1 << 20;
constexpr std::size_t kMaxLoggedPath = 200;
// Accepted in one turn of the loop, so that a burst of connections reaches the other loops'
// listeners too.
constexpr int kAcceptsPerTurn = 16;
// Candidates read once more before one is closed for a new connection.
constexpr int kEvictionLooks = 8;

std::string Errno() { return std::strerror(errno); }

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
  out += close ? "\r\nConnection: close\r\n\r\n" : "\r\nConnection: keep-alive\r\n\r\n";
  out += response.body;
  return out;
}

// A path as it may go into a log line: printable ASCII, bounded.
std::string Printable(std::string_view path) {
  std::string out(path.substr(0, kMaxLoggedPath));
  for (char& c : out) {
    if (c <= ' ' || c > '~') c = '?';
  }
  return out;
}

void SetNoDelay(int fd) {
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace

EventLoop::EventLoop(LoopGroup& group)
    : group_(group), options_(group.options), mail_(std::make_shared<Mailbox>()) {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  if (epoll_ < 0) throw std::runtime_error("no event loop: " + Errno());
  epoll_event e{};
  e.events = EPOLLIN;
  e.data.u64 = kWakeId;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, mail_->Fd(), &e);
}

EventLoop::~EventLoop() {
  mail_->Close();
  std::vector<Arrival> arrivals;
  std::vector<Completion> done;
  mail_->Take(arrivals, done);
  for (const Arrival& a : arrivals) {
    close(a.fd);
    Release(a.peer);
  }
  connections_.clear();
  close(epoll_);
}

void EventLoop::WatchListener() {
  listening_ = true;
  ResumeListener();
}

void EventLoop::Run() {
  epoll_event events[256];
  while (!Finished()) {
    const int n = epoll_wait(epoll_, events, 256, NextTimeoutMs());
    if (n < 0 && errno != EINTR) throw std::runtime_error("event loop: " + Errno());
    for (int i = 0; i < n; ++i) {
      const std::uint64_t id = events[i].data.u64;
      if (id == kListenerId) {
        AcceptSome();
      } else if (id == kWakeId) {
        Woken();
      } else if (auto it = connections_.find(id); it != connections_.end()) {
        OnEvent(*it->second, events[i].events);
      }
    }
    RunPipelined();
    const Clock::time_point now = Clock::now();
    Expire(now);
    if (listenerPaused_ && !stopping_ && now >= pausedUntil_) ResumeListener();
  }
}

void EventLoop::Stop() {
  stopRequested_ = true;
  mail_->Wake();
}

// --- mail from other threads

EventLoop::Mailbox::Mailbox() : wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (wake_ < 0) throw std::runtime_error("no event loop: " + Errno());
}

EventLoop::Mailbox::~Mailbox() { close(wake_); }

void EventLoop::Mailbox::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = write(wake_, &one, sizeof one);
}

bool EventLoop::Mailbox::Queued() { return !std::exchange(wakePending_, true); }

void EventLoop::Mailbox::Post(Arrival arrival) {
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    arrivals_.push_back(std::move(arrival));
    wake = Queued();
  }
  if (wake) Wake();
}

void EventLoop::Mailbox::Post(Completion done) {
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    if (closed_) return;
    done_.push_back(std::move(done));
    wake = Queued();
  }
  if (wake) Wake();
}

void EventLoop::Mailbox::Take(std::vector<Arrival>& arrivals, std::vector<Completion>& done) {
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t n = read(wake_, &count, sizeof count);
  const std::lock_guard lock(mutex_);
  wakePending_ = false;
  arrivals.swap(arrivals_);
  done.swap(done_);
}

void EventLoop::Mailbox::Close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
}

void EventLoop::Adopt(int fd, std::string peer) { mail_->Post(Arrival{fd, std::move(peer)}); }

void EventLoop::Woken() {
  if (stopRequested_ && !stopping_) BeginStop();
  std::vector<Arrival> arrivals;
  std::vector<Completion> done;
  mail_->Take(arrivals, done);
  for (Arrival& a : arrivals) AddConnection(a.fd, std::move(a.peer));
  for (Completion& d : done) {
    auto it = connections_.find(d.id);
    if (it == connections_.end()) continue;
    Connection& c = *it->second;
    if (c.peerGone) {
      Close(c);
      continue;
    }
    if (stopping_) c.closeAfter = true;
    Answer(c, d.response, d.method, d.path);
  }
}

// --- phases and deadlines

std::list<EventLoop::Connection*>* EventLoop::TimersOf(Phase phase) {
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

std::chrono::milliseconds EventLoop::TimeoutOf(Phase phase) const {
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

void EventLoop::SetPhase(Connection& c, Phase phase) {
  if (c.timers != nullptr) c.timers->erase(c.timerPos);
  c.phase = phase;
  c.timers = TimersOf(phase);
  if (c.timers != nullptr) {
    c.deadline = Clock::now() + TimeoutOf(phase);
    c.timerPos = c.timers->insert(c.timers->end(), &c);
  }
}

int EventLoop::NextTimeoutMs() const {
  std::optional<Clock::time_point> next;
  for (const auto* list : {&reading_, &writing_, &idle_, &closing_}) {
    if (!list->empty() && (!next || list->front()->deadline < *next)) {
      next = list->front()->deadline;
    }
  }
  if (stopping_ && (!next || stopDeadline_ < *next)) next = stopDeadline_;
  if (listenerPaused_ && (!next || pausedUntil_ < *next)) next = pausedUntil_;
  if (!next) return -1;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
  return static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, 60000));
}

void EventLoop::Expire(Clock::time_point now) {
  for (auto* list : {&reading_, &writing_, &idle_, &closing_}) {
    while (!list->empty() && list->front()->deadline <= now) Close(*list->front());
  }
}

// Closing the socket removes it from the epoll set.
void EventLoop::Close(Connection& c) {
  if (c.timers != nullptr) c.timers->erase(c.timerPos);
  Release(c.peer);
  connections_.erase(c.id);
  if (listenerPaused_ && !stopping_) ResumeListener();
}

void EventLoop::Release(const std::string& peer) {
  group_.peers.Remove(peer);
  --group_.open;
}

// Frees a slot for a new connection: the oldest idle one goes first, then the oldest that
// has not sent a whole request, so that silent connections cannot hold every slot. A
// candidate whose request has arrived but not been read yet is taken up instead, so that a
// flood of new connections does not close a prompt client before its loop reads it. False
// when this loop has no connection to give up.
bool EventLoop::EvictOne() {
  for (int look = 0; look < kEvictionLooks; ++look) {
    if (!idle_.empty()) {
      Close(*idle_.front());
      return true;
    }
    if (reading_.empty()) return false;
    Connection& c = *reading_.front();
    const std::size_t before = connections_.size();
    c.mayRead = true;
    ReadRequest(c);
    if (connections_.size() < before) return true;
    if (!reading_.empty() && reading_.front() == &c) {
      Close(c);
      return true;
    }
  }
  for (auto* list : {&idle_, &reading_}) {
    if (!list->empty()) {
      Close(*list->front());
      return true;
    }
  }
  return false;
}

// --- accepting

void EventLoop::AcceptSome() {
  for (int i = 0; i < kAcceptsPerTurn && !stopping_; ++i) {
    // Every slot taken: this loop gives one of its own up, or rests.
    while (group_.open >= group_.maxConnections) {
      if (!EvictOne()) {
        PauseListener();
        return;
      }
    }
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    const int fd = accept4(group_.listener, reinterpret_cast<sockaddr*>(&address), &size,
                           SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EMFILE || errno == ENFILE) {
        if (EvictOne()) continue;
        PauseListener();
      }
      return;
    }
    std::string peer = PeerKey(address);
    if (!group_.peers.TryAdd(peer)) {
      close(fd);  // that address holds its share already
      continue;
    }
    ++group_.open;
    Deal(fd, std::move(peer));
  }
}

void EventLoop::Deal(int fd, std::string peer) {
  EventLoop& to = *group_.loops[group_.nextLoop++ % group_.loops.size()];
  if (&to == this) {
    AddConnection(fd, std::move(peer));
  } else {
    to.Adopt(fd, std::move(peer));
  }
}

void EventLoop::AddConnection(int fd, std::string peer) {
  if (stopping_) {
    close(fd);
    Release(peer);
    return;
  }
  SetNoDelay(fd);
  const std::uint64_t id = nextId_++;
  auto owned = std::make_unique<Connection>(
      id, fd, options_.tls != nullptr ? options_.tls->Native() : nullptr, std::move(peer));
  if (!owned->stream.Usable()) {
    Release(owned->peer);
    return;
  }
  Connection& c = *owned;
  connections_.emplace(id, std::move(owned));
  epoll_event e{};
  e.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
  e.data.u64 = id;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e);
  SetPhase(c, Phase::Reading);
}

// With no slot or descriptor left, the listener rests for a tenth of a second (or until a
// connection of this loop closes) instead of waking the loop for a backlog it cannot take.
void EventLoop::PauseListener() {
  pausedUntil_ = Clock::now() + kListenerRest;
  if (listenerPaused_) return;
  epoll_ctl(epoll_, EPOLL_CTL_DEL, group_.listener, nullptr);
  listenerPaused_ = true;
}

void EventLoop::ResumeListener() {
  listenerPaused_ = false;
  if (!listening_) return;
  epoll_event e{};
  e.events = EPOLLIN | EPOLLEXCLUSIVE;
  e.data.u64 = kListenerId;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, group_.listener, &e);
}

// --- events of a connection

void EventLoop::OnEvent(Connection& c, std::uint32_t events) {
  // A TLS step may wait for either direction, so there any edge may let a read go on.
  const bool readable =
      options_.tls != nullptr || (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0;
  c.mayRead = c.mayRead || readable;
  switch (c.phase) {
    case Phase::Idle:
      if (!readable) break;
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
      // The answer closes a connection whose peer hung up meanwhile.
      if ((events & (EPOLLHUP | EPOLLERR)) != 0) c.peerGone = true;
      break;
  }
}

void EventLoop::ReadRequest(Connection& c) {
  for (;;) {
    if (TakeBufferedRequest(c)) return;
    if (!c.mayRead && !c.stream.HasBuffered()) return;
    const IoResult r = c.stream.Read(readBuffer_, sizeof readBuffer_);
    if (r.status == IoStatus::Progress) {
      c.in.append(readBuffer_, r.bytes);
      // A short plain read emptied the socket; the next bytes bring a new edge.
      if (options_.tls == nullptr && r.bytes < sizeof readBuffer_) c.mayRead = false;
      continue;
    }
    if (r.status == IoStatus::WouldBlock) {
      c.mayRead = false;
      return;
    }
    Close(c);
    return;
  }
}

// True when the connection left the Reading phase: its request was answered or went to a
// worker, it was refused, or it closed.
bool EventLoop::TakeBufferedRequest(Connection& c) {
  if (c.in.empty()) return false;
  if (!c.head) {
    RequestHead head = ParseRequestHead(c.in, options_.limits);
    if (head.status == RequestHead::Status::Incomplete) return false;
    if (head.status == RequestHead::Status::Refused) {
      HttpResponse refusal;
      refusal.status = head.refusal;
      c.closeAfter = true;
      Answer(c, refusal, "-", "-");
      return true;
    }
    c.head = std::move(head);
  }
  const std::size_t whole = c.head->headBytes + c.head->bodyBytes;
  if (c.in.size() < whole) {
    if (c.head->expectContinue && !c.continueSent) return !SendContinue(c);
    return false;
  }
  HttpRequest request = std::move(c.head->request);
  request.body = c.in.substr(c.head->headBytes, c.head->bodyBytes);
  c.in.erase(0, whole);
  c.head.reset();
  c.continueSent = false;
  c.closeAfter = !request.keepAlive || stopping_;
  Dispatch(c, std::move(request));
  return true;
}

// The interim answer is tiny and nothing else is being written then; false (and the
// connection closed) in the odd case that it does not fit the socket at once.
bool EventLoop::SendContinue(Connection& c) {
  static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
  const IoResult r = c.stream.Write(kContinue.data(), kContinue.size());
  if (r.status != IoStatus::Progress || r.bytes != kContinue.size()) {
    Close(c);
    return false;
  }
  c.continueSent = true;
  return true;
}

// A request no route takes and a quick route are answered here, an answer-later route is
// started here, and only the other routes' handlers, which block on storage, go to a worker.
void EventLoop::Dispatch(Connection& c, HttpRequest request) {
  int refusal = 404;
  const Router::Route* route = group_.router.Find(request, refusal);
  if (route == nullptr || route->quick) {
    HttpResponse response;
    response.status = refusal;
    if (route != nullptr) response = group_.router.Run(*route, request);
    Answer(c, response, request.method, request.path);
    return;
  }
  SetPhase(c, Phase::Busy);
  std::string method = request.method;
  std::string path = request.path;
  if (route->answerLater) {
    HttpRequest named;
    named.method = method;
    named.path = path;
    const Responder responder(
        [mail = mail_, id = c.id, method, path](HttpResponse response) {
          mail->Post(Completion{id, method, path, std::move(response)});
        },
        group_.router, std::move(named));
    group_.router.Start(*route, request, responder);
    return;
  }
  const bool queued = group_.workers.TrySubmit([mail = mail_, &router = group_.router, route,
                                                id = c.id, request = std::move(request)]() mutable {
    HttpResponse response = router.Run(*route, request);
    mail->Post(
        Completion{id, std::move(request.method), std::move(request.path), std::move(response)});
  });
  if (!queued) {
    HttpResponse busy;
    busy.status = 503;
    Answer(c, busy, method, path);
  }
}

void EventLoop::Answer(Connection& c, const HttpResponse& response, std::string_view method,
                       std::string_view path) {
  if (options_.log) options_.log(method, Printable(path), response.status);
  c.out = Serialize(response, c.closeAfter);
  c.sent = 0;
  SetPhase(c, Phase::Writing);
  WriteAnswer(c);
}

void EventLoop::WriteAnswer(Connection& c) {
  while (c.sent < c.out.size()) {
    const IoResult r = c.stream.Write(c.out.data() + c.sent, c.out.size() - c.sent);
    if (r.status == IoStatus::Progress) {
      c.sent += r.bytes;
      continue;
    }
    if (r.status == IoStatus::WouldBlock) return;
    Close(c);
    return;
  }
  c.out.clear();
  c.sent = 0;
  if (c.closeAfter) {
    if (stopping_) {
      Close(c);
      return;
    }
    c.stream.ShutdownWrite();
    c.in.clear();
    SetPhase(c, Phase::Closing);
    Drain(c);
  } else if (!c.in.empty() || c.mayRead || c.stream.HasBuffered()) {
    // The client may have sent its next request already; the loop takes it up, so that a
    // long pipeline is worked through in turn instead of in ever deeper calls.
    SetPhase(c, Phase::Reading);
    pipelined_.push_back(c.id);
  } else {
    SetPhase(c, Phase::Idle);
    while (idle_.size() > group_.maxIdle) Close(*idle_.front());
  }
}

// Reads what the peer still sends after the last answer until it closes, so that closing
// does not reset the connection before the peer has read that answer.
void EventLoop::Drain(Connection& c) {
  for (;;) {
    const IoResult r = c.stream.Discard();
    if (r.status == IoStatus::Progress && (c.discarded += r.bytes) <= kMaxDiscarded) continue;
    if (r.status == IoStatus::WouldBlock) return;
    Close(c);
    return;
  }
}

void EventLoop::RunPipelined() {
  for (std::size_t i = 0; i < pipelined_.size(); ++i) {
    auto it = connections_.find(pipelined_[i]);
    if (it != connections_.end() && it->second->phase == Phase::Reading) {
      ReadRequest(*it->second);
    }
  }
  pipelined_.clear();
}

// --- stopping

void EventLoop::BeginStop() {
  stopping_ = true;
  stopDeadline_ = Clock::now() + kStopGrace;
  if (listening_ && !listenerPaused_) epoll_ctl(epoll_, EPOLL_CTL_DEL, group_.listener, nullptr);
  listenerPaused_ = false;
  listening_ = false;
  std::vector<Connection*> unused;
  for (auto& [id, c] : connections_) {
    if (c->phase != Phase::Busy && c->phase != Phase::Writing) unused.push_back(c.get());
  }
  for (Connection* c : unused) Close(*c);
}

bool EventLoop::Finished() const {
  return stopping_ && (connections_.empty() || Clock::now() >= stopDeadline_);
}

}  // namespace reportd
