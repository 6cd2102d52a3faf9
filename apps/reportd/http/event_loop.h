// One network thread of the report server: an epoll loop that owns the connections it is
// dealt, reads and answers them, starts answer-later routes itself and hands only the other
// routes, which block on storage, to the shared workers.
// Every loop watches the one listening socket (EPOLLEXCLUSIVE); whichever accepts deals the
// connection out to the loops in turn.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "http/byte_stream.h"
#include "http/http_message.h"
#include "http/http_server.h"
#include "http/request_parser.h"

namespace reportd {

class PeerTable;
class Router;
class WorkerPool;

class EventLoop;

// What the loops of one server share; it outlives them.
struct LoopGroup {
  const HttpServerOptions& options;
  const Router& router;
  WorkerPool& workers;
  PeerTable& peers;
  std::vector<std::unique_ptr<EventLoop>> loops;
  std::atomic<std::size_t> nextLoop = 0;
  int listener = -1;
  // Connections of every loop together, counted from their accept (so with those on their
  // way to another loop), and the most there may be.
  std::atomic<std::size_t> open = 0;
  std::size_t maxConnections = 0;
  std::size_t maxIdle = 0;  // each loop's share of the kept-alive idle connections
};

class EventLoop {
 public:
  explicit EventLoop(LoopGroup& group);
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Starts watching the group's listener.
  void WatchListener();
  // Serves until Stop(); then lets the answers under way go out (two seconds at most).
  void Run();
  // Safe from any thread.
  void Stop();

 private:
  using Clock = std::chrono::steady_clock;
  enum class Phase { Reading, Busy, Writing, Idle, Closing };

  struct Connection {
    Connection(std::uint64_t connectionId, int fd, SSL_CTX* tls, std::string peerKey)
        : id(connectionId), stream(fd, tls), peer(std::move(peerKey)) {}
    std::uint64_t id;
    ByteStream stream;
    std::string peer;
    Phase phase = Phase::Reading;
    std::list<Connection*>* timers = nullptr;
    std::list<Connection*>::iterator timerPos;
    Clock::time_point deadline;
    // Whether the socket may hold bytes not read yet: an edge came since the last read that
    // found it empty. The socket is registered once, edge-triggered, in both directions.
    bool mayRead = false;
    bool peerGone = false;  // hung up while its request was at a worker
    std::string in;
    std::optional<RequestHead> head;  // of the request being read, once complete
    bool continueSent = false;
    bool closeAfter = false;
    std::string out;
    std::size_t sent = 0;
    std::size_t discarded = 0;
  };

  struct Arrival {
    int fd;
    std::string peer;
  };

  struct Completion {
    std::uint64_t id;
    std::string method;
    std::string path;
    HttpResponse response;
  };

  // From another loop: a connection dealt to this one.
  void Adopt(int fd, std::string peer);

  // What other threads hand this loop: connections dealt to it and answers. It outlives the
  // loop for as long as a worker or a pending commit holds it; what comes then is dropped.
  class Mailbox {
   public:
    Mailbox();
    ~Mailbox();
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;
    int Fd() const { return wake_; }
    // One write to the eventfd however many items arrive before the loop takes them.
    void Post(Arrival arrival);
    void Post(Completion done);
    void Wake();
    // Empties the eventfd and the queues into these.
    void Take(std::vector<Arrival>& arrivals, std::vector<Completion>& done);
    // Answers posted from now on are dropped.
    void Close();

   private:
    bool Queued();  // under mutex_: whether the eventfd is to be written
    int wake_ = -1;
    std::mutex mutex_;
    bool wakePending_ = false;
    bool closed_ = false;
    std::vector<Arrival> arrivals_;
    std::vector<Completion> done_;
  };

  std::list<Connection*>* TimersOf(Phase phase);
  std::chrono::milliseconds TimeoutOf(Phase phase) const;
  void SetPhase(Connection& c, Phase phase);
  int NextTimeoutMs() const;
  void Expire(Clock::time_point now);
  void Close(Connection& c);
  bool EvictOne();
  // A connection that is gone: its peer's count and its slot.
  void Release(const std::string& peer);

  void AcceptSome();
  void Deal(int fd, std::string peer);
  void AddConnection(int fd, std::string peer);
  void PauseListener();
  void ResumeListener();

  void OnEvent(Connection& c, std::uint32_t events);
  void ReadRequest(Connection& c);
  bool TakeBufferedRequest(Connection& c);
  bool SendContinue(Connection& c);
  void Dispatch(Connection& c, HttpRequest request);
  void Woken();
  void Answer(Connection& c, const HttpResponse& response, std::string_view method,
              std::string_view path);
  void WriteAnswer(Connection& c);
  void Drain(Connection& c);
  void RunPipelined();

  void BeginStop();
  bool Finished() const;

  LoopGroup& group_;
  const HttpServerOptions& options_;
  std::shared_ptr<Mailbox> mail_;
  int epoll_ = -1;
  bool listening_ = false;
  bool listenerPaused_ = false;
  Clock::time_point pausedUntil_;
  std::atomic<bool> stopRequested_ = false;
  bool stopping_ = false;
  Clock::time_point stopDeadline_;
  std::uint64_t nextId_ = 2;
  std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections_;
  std::list<Connection*> reading_, writing_, idle_, closing_;
  std::vector<std::uint64_t> pipelined_;
  char readBuffer_[16 * 1024];
};

}  // namespace reportd
