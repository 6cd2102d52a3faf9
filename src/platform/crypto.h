// Cryptographic primitives for payload envelopes: Base64, AES in ECB mode with PKCS#7
// padding, and RSA with PKCS#1 v1.5 padding (public key as DER, private key as PEM).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::crypto {

// Every failure of this unit (bad input, bad padding, bad key). Messages never hold key
// material or plaintext.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Standard Base64 with padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Standard Base64; white space (space, tab, CR, LF) is skipped; anything else malformed throws.
std::string Base64Decode(std::string_view text);

// AES with a 16, 24 or 32 byte key (AES-128/192/256) in ECB mode, PKCS#7 padding.
std::string AesEcbEncrypt(std::string_view key, std::string_view plaintext);
// Throws on a ciphertext that is not a whole number of blocks or is wrongly padded.
std::string AesEcbDecrypt(std::string_view key, std::string_view ciphertext);

// Fills `count` bytes from the system's cryptographic random source.
std::string RandomBytes(std::size_t count);
// `count` random bytes as 2 * count lowercase hexadecimal characters (request ids).
std::string RandomHex(std::size_t count);

struct KeyHandle;

class RsaPublicKey {
 public:
  // Reads a DER subject-public-key-info; throws when it is not an RSA public key.
  static RsaPublicKey FromDer(std::string_view der);
  // Reads the Base64 text of such a DER (line breaks allowed).
  static RsaPublicKey FromBase64(std::string_view text);

  ~RsaPublicKey();
  RsaPublicKey(RsaPublicKey&&) noexcept;
  RsaPublicKey& operator=(RsaPublicKey&&) noexcept;

  // PKCS#1 v1.5 encryption (block type 2, random padding): a fresh ciphertext each call.
  std::string Encrypt(std::string_view plaintext) const;
  // Public-key operation on a block made with the private key (block type 1); returns the
  // data with the padding removed.
  std::string Recover(std::string_view block) const;
  std::size_t ModulusBytes() const;

 private:
  explicit RsaPublicKey(std::unique_ptr<KeyHandle> key);
  std::unique_ptr<KeyHandle> key_;
};

class RsaPrivateKey {
 public:
  static RsaPrivateKey Generate(int bits);
  // Reads a PEM private key (PKCS#8 or traditional RSA form); throws on anything else.
  static RsaPrivateKey FromPem(std::string_view pem);

  ~RsaPrivateKey();
  RsaPrivateKey(RsaPrivateKey&&) noexcept;
  RsaPrivateKey& operator=(RsaPrivateKey&&) noexcept;

  // Removes PKCS#1 v1.5 block type 2 after the private-key operation.
  std::string Decrypt(std::string_view ciphertext) const;
  // Private-key operation with PKCS#1 v1.5 block type 1 over raw data (no digest).
  std::string Sign(std::string_view data) const;

  std::string ToPem() const;
  std::string PublicKeyDer() const;

 private:
  explicit RsaPrivateKey(std::unique_ptr<KeyHandle> key);
  std::unique_ptr<KeyHandle> key_;
};

}  // namespace platform::crypto
