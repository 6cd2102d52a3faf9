// OpenSSL 3 backend of the crypto piece, through the EVP interface only; Base64 is our own
// so that its strictness does not depend on the library's lenient decoder.
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <array>
#include <climits>

#include "platform/crypto.h"

namespace platform::crypto {

// Wraps OpenSSL objects in owners and turns library failures into CryptoError. Keys enter through
// FromDer, FromBase64, FromPem or Generate, pass RequireRsa and then live in a KeyHandle, the sole
// owner here of the EVP_PKEY. Each RSA operation builds a fresh context, sets PKCS#1 padding, asks
// for the output size and then runs. Both AES directions share AesRun, while Base64 works without
// the library.
struct KeyHandle {
  EVP_PKEY* pkey = nullptr;
  explicit KeyHandle(EVP_PKEY* key) : pkey(key) {}
  ~KeyHandle() { EVP_PKEY_free(pkey); }
  KeyHandle(const KeyHandle&) = delete;
  KeyHandle& operator=(const KeyHandle&) = delete;
};

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Being noreturn, it lets callers carry on after a failed check without a return. Clearing the
// thread's error queue keeps a stale entry from being taken for the result of a later call.
[[noreturn]] void Fail(const char* what) {
  // The library's queue may name internal routines but never data; we keep our own words.
  ERR_clear_error();
  throw CryptoError(what);
}

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// Frees the context on every exit, including the throws from Fail. The pointer is null when
// allocation failed, so users test it first.
struct CipherCtx {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
  CipherCtx(const CipherCtx&) = delete;
  CipherCtx& operator=(const CipherCtx&) = delete;
  CipherCtx() = default;
};

// Borrows the key and owns only the context, which is null when OpenSSL cannot make one for this
// key.
struct PkeyCtx {
  EVP_PKEY_CTX* ctx;
  explicit PkeyCtx(EVP_PKEY* key) : ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr)) {}
  ~PkeyCtx() { EVP_PKEY_CTX_free(ctx); }
  PkeyCtx(const PkeyCtx&) = delete;
  PkeyCtx& operator=(const PkeyCtx&) = delete;
};

struct Bio {
  BIO* bio;
  explicit Bio(BIO* b) : bio(b) {}
  ~Bio() { BIO_free(bio); }
  Bio(const Bio&) = delete;
  Bio& operator=(const Bio&) = delete;
};

// The key length alone picks the AES variant: 16 bytes give AES-128, 32 give AES-256.
const EVP_CIPHER* AesEcbFor(std::string_view key) {
  switch (key.size()) {
    case 16:
      return EVP_aes_128_ecb();
    case 24:
      return EVP_aes_192_ecb();
    case 32:
      return EVP_aes_256_ecb();
    default:
      throw CryptoError("AES key must be 16, 24 or 32 bytes");
  }
}

// Runs one whole message in either direction. Update handles the blocks it can finish and Final
// adds or strips the padding, so the result is complete only after both.
std::string AesRun(std::string_view key, std::string_view input, bool encrypt) {
  const EVP_CIPHER* cipher = AesEcbFor(key);
  // OpenSSL counts in int; the margin leaves room for the padding block.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - 32) Fail("AES input too long");
  CipherCtx c;
  if (c.ctx == nullptr) Fail("AES context unavailable");
  // The null IV is right for ECB, which uses none.
  if (EVP_CipherInit_ex2(c.ctx, cipher, Bytes(key), nullptr, encrypt ? 1 : 0, nullptr) != 1) {
    Fail("AES set-up failed");
  }
  // Padding adds 1 to 16 bytes: 5 bytes encrypt to 16, and 16 bytes encrypt to 32.
  std::string out(input.size() + 16, '\0');
  int written = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(c.ctx, dst, &written, Bytes(input), static_cast<int>(input.size())) != 1) {
    Fail("AES failed");
  }
  int tail = 0;
  // On decryption the last block is held back until here, because only now is its padding checked
  // and removed.
  if (EVP_CipherFinal_ex(c.ctx, dst + written, &tail) != 1) {
    Fail(encrypt ? "AES failed" : "AES ciphertext is truncated or wrongly padded");
  }
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
  return out;
}

// Takes ownership of the key. It is wrapped before the type check so that a key of another kind is
// freed when Fail throws.
std::unique_ptr<KeyHandle> RequireRsa(EVP_PKEY* key, const char* what) {
  if (key == nullptr) Fail(what);
  auto handle = std::make_unique<KeyHandle>(key);
  if (EVP_PKEY_is_a(key, "RSA") != 1) Fail(what);
  return handle;
}

// Stands in for OpenSSL's default callback, which would prompt on the terminal; it supplies a
// password of length zero.
int RefusePassword(char*, int, int, void*) { return 0; }

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Exact size, as each started group of 3 bytes becomes 4 symbols: 4 bytes give (4 + 2) / 3 * 4 =
  // 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than 2. "Man"
  // becomes "TWFu".
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  // One or two bytes are left over; the missing ones count as zero bits and '=' fills the group:
  // "M" gives "TQ==", "Ma" gives "TWE=".
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Base64Decode(std::string_view text) {
  // Maps each byte to its 6-bit value, or -1 outside the alphabet; built once, on the first call.
  static const std::array<int, 256> table = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    for (std::size_t k = 0; k < kAlphabet.size(); ++k) {
      t[static_cast<unsigned char>(kAlphabet[k])] = static_cast<int>(k);
    }
    return t;
  }();
  std::string out;
  out.reserve(text.size() / 4 * 3);
  unsigned acc = 0;
  int held = 0;
  int padding = 0;
  for (const char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') continue;
    if (ch == '=') {
      ++padding;
      continue;
    }
    const int value = table[static_cast<unsigned char>(ch)];
    // A symbol after '=' is refused too, so padding can stand only at the end.
    if (value < 0 || padding > 0) throw CryptoError("Base64 text is malformed");
    acc = (acc << 6) | static_cast<unsigned>(value);
    // Four symbols fill 24 bits, which leave as 3 bytes.
    if (++held == 4) {
      out += static_cast<char>((acc >> 16) & 0xFF);
      out += static_cast<char>((acc >> 8) & 0xFF);
      out += static_cast<char>(acc & 0xFF);
      acc = 0;
      held = 0;
    }
  }
  // A final group of 2 or 3 symbols needs exactly the padding that completes it.
  if (held == 0 && padding == 0) return out;
  if ((held == 2 && padding == 2) || (held == 3 && padding == 1)) {
    // Moves the partial group to where a full one would sit. For "TQ==" the accumulator is 19 * 64
    // + 16 = 1232; shifted left by 12, its top byte is 77, which is 'M'.
    acc <<= 6 * (4 - held);
    out += static_cast<char>((acc >> 16) & 0xFF);
    if (held == 3) out += static_cast<char>((acc >> 8) & 0xFF);
    return out;
  }
  // Reached by a lone leftover symbol or a wrong padding count, such as "TQ=" or "TWFu=".
  throw CryptoError("Base64 text is malformed");
}

std::string AesEcbEncrypt(std::string_view key, std::string_view plaintext) {
  return AesRun(key, plaintext, true);
}

std::string AesEcbDecrypt(std::string_view key, std::string_view ciphertext) {
  // PKCS#7 always adds at least one byte, so even an empty plaintext encrypts to a full block and
  // an empty ciphertext cannot be valid.
  if (ciphertext.empty() || ciphertext.size() % 16 != 0) {
    throw CryptoError("AES ciphertext is truncated or wrongly padded");
  }
  return AesRun(key, ciphertext, false);
}

std::string RandomBytes(std::size_t count) {
  std::string out(count, '\0');
  // The size test comes first so that the cast to int cannot overflow.
  if (count > static_cast<std::size_t>(INT_MAX) ||
      RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
    Fail("random source unavailable");
  }
  return out;
}

std::string RandomHex(std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const std::string bytes = RandomBytes(count);
  std::string hex;
  hex.reserve(2 * count);
  for (const char byte : bytes) {
    // Without the unsigned cast a byte above 0x7F could give a negative index. The high half goes
    // first: 0xA7 becomes "a7".
    const auto value = static_cast<unsigned char>(byte);
    hex.push_back(kDigits[value >> 4]);
    hex.push_back(kDigits[value & 0x0f]);
  }
  return hex;
}

// ---- public key ----

RsaPublicKey::RsaPublicKey(std::unique_ptr<KeyHandle> key) : key_(std::move(key)) {}
// Defaulted here, where KeyHandle is complete, because unique_ptr must be able to delete it. A
// moved-from key holds null and may only be destroyed or assigned to.
RsaPublicKey::~RsaPublicKey() = default;
RsaPublicKey::RsaPublicKey(RsaPublicKey&&) noexcept = default;
RsaPublicKey& RsaPublicKey::operator=(RsaPublicKey&&) noexcept = default;

RsaPublicKey RsaPublicKey::FromDer(std::string_view der) {
  if (der.empty() || der.size() > 16384) Fail("RSA public key is not a DER public key");
  const unsigned char* p = Bytes(der);
  // Parsing moves p just past the structure it read, which is what the trailing-bytes check below
  // relies on.
  EVP_PKEY* key = d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size()));
  auto handle = RequireRsa(key, "RSA public key is not a DER public key");
  if (p != Bytes(der) + der.size()) Fail("RSA public key has trailing bytes");
  return RsaPublicKey(std::move(handle));
}

RsaPublicKey RsaPublicKey::FromBase64(std::string_view text) { return FromDer(Base64Decode(text)); }

std::size_t RsaPublicKey::ModulusBytes() const {
  return static_cast<std::size_t>(EVP_PKEY_get_size(key_->pkey));
}

// The padding takes at least 11 bytes, so a 2048-bit key (256 bytes) holds at most 245 bytes of
// text.
std::string RsaPublicKey::Encrypt(std::string_view plaintext) const {
  PkeyCtx c(key_->pkey);
  if (c.ctx == nullptr || EVP_PKEY_encrypt_init(c.ctx) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(c.ctx, RSA_PKCS1_PADDING) != 1) {
    Fail("RSA set-up failed");
  }
  std::size_t size = 0;
  // With a null output the call only reports how much room is needed; the second call encrypts and
  // stores the real length in size.
  if (EVP_PKEY_encrypt(c.ctx, nullptr, &size, Bytes(plaintext), plaintext.size()) != 1) {
    Fail("RSA encryption failed");
  }
  std::string out(size, '\0');
  if (EVP_PKEY_encrypt(c.ctx, reinterpret_cast<unsigned char*>(out.data()), &size, Bytes(plaintext),
                       plaintext.size()) != 1) {
    Fail("RSA encryption failed (text too long for the key?)");
  }
  out.resize(size);
  return out;
}

// Undoes RsaPrivateKey::Sign. No digest is set on the context, so the embedded data itself comes
// back.
std::string RsaPublicKey::Recover(std::string_view block) const {
  if (block.size() != ModulusBytes()) Fail("RSA block has the wrong length");
  PkeyCtx c(key_->pkey);
  if (c.ctx == nullptr || EVP_PKEY_verify_recover_init(c.ctx) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(c.ctx, RSA_PKCS1_PADDING) != 1) {
    Fail("RSA set-up failed");
  }
  std::size_t size = 0;
  if (EVP_PKEY_verify_recover(c.ctx, nullptr, &size, Bytes(block), block.size()) != 1) {
    Fail("RSA block is not validly padded");
  }
  std::string out(size, '\0');
  if (EVP_PKEY_verify_recover(c.ctx, reinterpret_cast<unsigned char*>(out.data()), &size,
                              Bytes(block), block.size()) != 1) {
    Fail("RSA block is not validly padded");
  }
  // The first size was an upper bound; the data is shorter by the padding.
  out.resize(size);
  return out;
}

// ---- private key ----

RsaPrivateKey::RsaPrivateKey(std::unique_ptr<KeyHandle> key) : key_(std::move(key)) {}
RsaPrivateKey::~RsaPrivateKey() = default;
RsaPrivateKey::RsaPrivateKey(RsaPrivateKey&&) noexcept = default;
RsaPrivateKey& RsaPrivateKey::operator=(RsaPrivateKey&&) noexcept = default;

RsaPrivateKey RsaPrivateKey::Generate(int bits) {
  // A failed generation gives null, which RequireRsa turns into the exception.
  EVP_PKEY* key = EVP_RSA_gen(static_cast<unsigned>(bits));
  return RsaPrivateKey(RequireRsa(key, "RSA key generation failed"));
}

RsaPrivateKey RsaPrivateKey::FromPem(std::string_view pem) {
  // The limit also keeps the length within the int that the memory BIO takes.
  if (pem.size() > 65536) Fail("RSA private key is not a PEM private key");
  // The BIO reads the caller's bytes in place, so pem must stay alive until parsing ends.
  Bio b(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (b.bio == nullptr) Fail("RSA private key is not a PEM private key");
  EVP_PKEY* key = PEM_read_bio_PrivateKey(b.bio, nullptr, RefusePassword, nullptr);
  return RsaPrivateKey(RequireRsa(key, "RSA private key is not a PEM private key"));
}

std::string RsaPrivateKey::Decrypt(std::string_view ciphertext) const {
  if (ciphertext.size() != static_cast<std::size_t>(EVP_PKEY_get_size(key_->pkey))) {
    Fail("RSA ciphertext has the wrong length");
  }
  PkeyCtx c(key_->pkey);
  if (c.ctx == nullptr || EVP_PKEY_decrypt_init(c.ctx) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(c.ctx, RSA_PKCS1_PADDING) != 1) {
    Fail("RSA set-up failed");
  }
  std::size_t size = 0;
  if (EVP_PKEY_decrypt(c.ctx, nullptr, &size, Bytes(ciphertext), ciphertext.size()) != 1) {
    Fail("RSA decryption failed");
  }
  // Starts at the size reported above, since the text's length is known only once the padding is
  // off.
  std::string out(size, '\0');
  if (EVP_PKEY_decrypt(c.ctx, reinterpret_cast<unsigned char*>(out.data()), &size,
                       Bytes(ciphertext), ciphertext.size()) != 1) {
    Fail("RSA decryption failed");
  }
  out.resize(size);
  return out;
}

// With no digest set, the data is padded and processed as it stands; a caller who wants a hash
// signed must pass the hash.
std::string RsaPrivateKey::Sign(std::string_view data) const {
  PkeyCtx c(key_->pkey);
  if (c.ctx == nullptr || EVP_PKEY_sign_init(c.ctx) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(c.ctx, RSA_PKCS1_PADDING) != 1) {
    Fail("RSA set-up failed");
  }
  std::size_t size = 0;
  if (EVP_PKEY_sign(c.ctx, nullptr, &size, Bytes(data), data.size()) != 1) {
    Fail("RSA private-key operation failed");
  }
  std::string out(size, '\0');
  if (EVP_PKEY_sign(c.ctx, reinterpret_cast<unsigned char*>(out.data()), &size, Bytes(data),
                    data.size()) != 1) {
    Fail("RSA private-key operation failed (data too long for the key?)");
  }
  out.resize(size);
  return out;
}

std::string RsaPrivateKey::ToPem() const {
  Bio b(BIO_new(BIO_s_mem()));
  // The null cipher means the PEM is written without encryption, so the returned text is itself
  // the secret.
  if (b.bio == nullptr ||
      PEM_write_bio_PrivateKey(b.bio, key_->pkey, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
    Fail("RSA private key could not be written");
  }
  char* data = nullptr;
  // data points into the BIO's own buffer, so the text is copied out before b frees it.
  const long size = BIO_get_mem_data(b.bio, &data);
  return std::string(data, static_cast<std::size_t>(size));
}

std::string RsaPrivateKey::PublicKeyDer() const {
  unsigned char* der = nullptr;
  // Given a null pointer, the call allocates the buffer itself, hence the OPENSSL_free after
  // copying. FromDer reads this form.
  const int size = i2d_PUBKEY(key_->pkey, &der);
  if (size <= 0) Fail("RSA public key could not be written");
  std::string out(reinterpret_cast<char*>(der), static_cast<std::size_t>(size));
  OPENSSL_free(der);
  return out;
}

}  // namespace platform::crypto
