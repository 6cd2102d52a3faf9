// Non-blocking socket I/O, plain or through OpenSSL, mapped to one small set of outcomes.
#include "http/byte_stream.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace reportd {
namespace {

// Call this right after the socket call, since a negative result is told apart by errno alone.
// Zero from recv means the peer has finished sending.
IoResult SocketOutcome(ssize_t returned) {
  if (returned > 0) return {IoStatus::Progress, static_cast<std::size_t>(returned)};
  if (returned == 0) return {IoStatus::Closed};
  if (errno == EAGAIN || errno == EWOULDBLOCK) return {IoStatus::WouldBlock};
  return {IoStatus::Failed};
}

}  // namespace

ByteStream::ByteStream(int fd, SSL_CTX* tls) : fd_(fd), tlsWanted_(tls != nullptr) {
  if (tls == nullptr) return;
  // If the session cannot be made, ssl_ stays null while tlsWanted_ is true, so Usable() is false.
  // The caller must check that before any I/O, because Read and Write choose plain TCP whenever
  // ssl_ is null.
  ssl_ = SSL_new(tls);
  if (ssl_ != nullptr && SSL_set_fd(ssl_, fd_) != 1) {
    SSL_free(ssl_);
    ssl_ = nullptr;
  }
  if (ssl_ != nullptr) SSL_set_accept_state(ssl_);
  ERR_clear_error();
}

ByteStream::~ByteStream() {
  // SSL_free accepts null, so plain streams need no test.
  SSL_free(ssl_);
  if (fd_ >= 0) close(fd_);
}

// WouldBlock carries whether TLS waits to write (needsOtherDirection as seen by a read).
IoResult ByteStream::TlsOutcome(int returned) {
  if (returned > 0) return {IoStatus::Progress, static_cast<std::size_t>(returned)};
  // SSL_get_error looks at the thread's error queue, so the queue may be cleared only after it.
  const int error = SSL_get_error(ssl_, returned);
  ERR_clear_error();
  switch (error) {
    case SSL_ERROR_WANT_READ:
      return {IoStatus::WouldBlock, 0, false};
    case SSL_ERROR_WANT_WRITE:
      return {IoStatus::WouldBlock, 0, true};
    case SSL_ERROR_ZERO_RETURN:
      return {IoStatus::Closed};
    default:
      return {IoStatus::Failed};
  }
}

IoResult ByteStream::Read(char* into, std::size_t size) {
  if (ssl_ != nullptr) {
    // Errors left in the queue by another connection on this thread would make SSL_get_error
    // misjudge this call.
    ERR_clear_error();
    return TlsOutcome(SSL_read(ssl_, into, static_cast<int>(size)));
  }
  ssize_t n = 0;
  do {
    n = recv(fd_, into, size, 0);
  } while (n < 0 && errno == EINTR);
  return SocketOutcome(n);
}

IoResult ByteStream::Write(const char* from, std::size_t size) {
  if (ssl_ != nullptr) {
    ERR_clear_error();
    IoResult r = TlsOutcome(SSL_write(ssl_, from, static_cast<int>(size)));
    // A write that waits for the peer's bytes (a handshake step) needs the read direction.
    if (r.status == IoStatus::WouldBlock) r.needsOtherDirection = !r.needsOtherDirection;
    return r;
  }
  ssize_t n = 0;
  do {
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error; otherwise SIGPIPE could end
    // the process.
    n = send(fd_, from, size, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return SocketOutcome(n);
}

void ByteStream::ShutdownWrite() {
  if (ssl_ != nullptr) {
    ERR_clear_error();
    SSL_shutdown(ssl_);
    ERR_clear_error();
  }
  shutdown(fd_, SHUT_WR);
}

bool ByteStream::HasBuffered() const { return ssl_ != nullptr && SSL_pending(ssl_) > 0; }

IoResult ByteStream::Discard() {
  char sink[4096];
  ssize_t n = 0;
  do {
    // Reads beneath TLS on purpose: the bytes are thrown away, so they need no decryption.
    n = recv(fd_, sink, sizeof sink, 0);
  } while (n < 0 && errno == EINTR);
  return SocketOutcome(n);
}

}  // namespace reportd
