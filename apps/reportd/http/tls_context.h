// The server's TLS settings: a certificate chain and its private key from PEM files,
// TLS 1.2 or newer with OpenSSL's default (forward-secret, AEAD) cipher choice.
#pragma once

#include <filesystem>

typedef struct ssl_ctx_st SSL_CTX;

namespace reportd {

class TlsContext {
 public:
  // Throws std::runtime_error naming the file when a certificate or the key cannot be read
  // or do not belong together; the message never holds key material.
  TlsContext(const std::filesystem::path& certificateChain, const std::filesystem::path& key);
  ~TlsContext();
  TlsContext(const TlsContext&) = delete;
  TlsContext& operator=(const TlsContext&) = delete;

  SSL_CTX* Native() const { return ctx_; }

 private:
  SSL_CTX* ctx_ = nullptr;
};

}  // namespace reportd
