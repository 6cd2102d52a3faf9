// OpenSSL server context of the report server.
#include "http/tls_context.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <stdexcept>
#include <string>

namespace reportd {
namespace {

// Builds the OpenSSL server context in a fixed order: protocol and write settings, the certificate
// chain, then the private key, which is checked against the loaded certificate. The destructor
// does not run when the constructor throws, so each failure after creation frees the context
// itself.
std::string LastError() {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "unknown TLS error";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

}  // namespace

TlsContext::TlsContext(const std::filesystem::path& certificateChain,
                       const std::filesystem::path& key) {
  // LastError takes the oldest entry of this thread's error queue, so leftovers from earlier calls
  // would be reported in place of the real cause.
  ERR_clear_error();
  ctx_ = SSL_CTX_new(TLS_server_method());
  if (ctx_ == nullptr) throw std::runtime_error("TLS: " + LastError());
  SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
  SSL_CTX_set_options(
      ctx_, SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_COMPRESSION);
  // Writes resume from the same buffer, which may have moved as the answer string grew.
  SSL_CTX_set_mode(ctx_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  if (SSL_CTX_use_certificate_chain_file(ctx_, certificateChain.c_str()) != 1) {
    const std::string error = LastError();
    SSL_CTX_free(ctx_);
    throw std::runtime_error(certificateChain.string() + ": not a usable certificate (" + error +
                             ")");
  }
  if (SSL_CTX_use_PrivateKey_file(ctx_, key.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(ctx_) != 1) {
    // The message names only the file; OpenSSL's reason is dropped from the queue.
    ERR_clear_error();
    SSL_CTX_free(ctx_);
    throw std::runtime_error(key.string() + ": not a readable private key of that certificate");
  }
}

TlsContext::~TlsContext() { SSL_CTX_free(ctx_); }

}  // namespace reportd
