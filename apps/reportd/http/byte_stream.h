// Reads and writes of one non-blocking socket, in the clear or through TLS; owns the socket.
#pragma once

#include <cstddef>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace reportd {

enum class IoStatus { Progress, WouldBlock, Closed, Failed };

struct IoResult {
  IoStatus status = IoStatus::Failed;
  std::size_t bytes = 0;
  // WouldBlock: TLS needs the other direction first (a handshake step, a key update).
  bool needsOtherDirection = false;
};

class ByteStream {
 public:
  // `tls` null: plain TCP. Otherwise the stream is the server side of a TLS session whose
  // handshake runs within the first reads.
  ByteStream(int fd, SSL_CTX* tls);
  ~ByteStream();
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  bool Usable() const { return fd_ >= 0 && (tlsWanted_ == (ssl_ != nullptr)); }
  int Fd() const { return fd_; }

  IoResult Read(char* into, std::size_t size);
  IoResult Write(const char* from, std::size_t size);
  // Says goodbye (TLS close_notify) and half-closes, so that the peer reads the last answer
  // before the socket goes away.
  void ShutdownWrite();
  // Whether TLS holds received bytes that a Read would return without the socket becoming
  // readable again.
  bool HasBuffered() const;
  // Reads and drops raw bytes: the peer's leftovers after ShutdownWrite.
  IoResult Discard();

 private:
  IoResult TlsOutcome(int returned);

  int fd_;
  bool tlsWanted_;
  SSL* ssl_ = nullptr;
};

}  // namespace reportd
