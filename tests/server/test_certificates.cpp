// X.509 through OpenSSL's API: an authority with CA:TRUE and keyCertSign, and a server
// certificate with serverAuth and the loopback names as subject alternative names.
#include "test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace servertest {
namespace {

// Builds a two-level certificate chain in memory and turns it into PEM text, which a separate call
// writes to disk. NewCertificate fills in an unsigned certificate, AddExtension adds to it, and
// Sign comes last because the signature covers everything set before it. The authority is finished
// first, since the server certificate takes its issuer name and key identifier from it and is
// signed with its key. Failures surface as exceptions from Check.
template <auto Free>
struct Deleter {
  template <typename T>
  void operator()(T* p) const {
    Free(p);
  }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO_free>>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

Key NewKey() {
  Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "no key");
  return key;
}

// The context carries both certificates because some values are computed from them: "hash" digests
// the subject's public key, and "keyid" copies the issuer's subject key identifier. For a
// self-signed certificate both are the same object.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  // Position -1 appends. X509_add_ext stores a copy, so the local extension still has to be freed
  // below.
  Check(extension != nullptr && X509_add_ext(certificate, extension, -1) == 1, "bad extension");
  X509_EXTENSION_free(extension);
}

Certificate NewCertificate(const char* commonName, EVP_PKEY* key, long serial) {
  Certificate certificate(X509_new());
  Check(certificate != nullptr, "no certificate");
  X509* c = certificate.get();
  // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
  // Starting an hour back tolerates a peer whose clock runs slightly behind.
  X509_gmtime_adj(X509_getm_notBefore(c), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509_set_pubkey(c, key);
  return certificate;
}

void Sign(X509* certificate, X509* issuer, EVP_PKEY* issuerKey) {
  X509_set_issuer_name(certificate, X509_get_subject_name(issuer));
  // X509_sign returns the signature's size, not 1, so success is any positive value.
  Check(X509_sign(certificate, issuerKey, EVP_sha256()) > 0, "cannot sign");
}

template <typename Write>
std::string Pem(Write write) {
  Bio bio(BIO_new(BIO_s_mem()));
  Check(bio != nullptr && write(bio.get()) == 1, "cannot write PEM");
  char* data = nullptr;
  // `data` points into the BIO's own buffer, which has no terminating zero and dies with `bio`;
  // the string copies it by length.
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  Check(static_cast<bool>(out), "cannot write a file");
}

}  // namespace

TestCertificates MakeTestCertificates() {
  const Key caKey = NewKey();
  const Certificate ca = NewCertificate("Zorvik test CA", caKey.get(), 1);
  AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  // The server's "keyid" below reads this identifier, so it must be in place before that extension
  // is made.
  AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
  Sign(ca.get(), ca.get(), caKey.get());

  const Key serverKey = NewKey();
  const Certificate server = NewCertificate("127.0.0.1", serverKey.get(), 2);
  AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
  AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
  // A client that connects by address matches it against IP entries, not DNS ones, so both kinds
  // are listed.
  AddExtension(server.get(), ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid");
  Sign(server.get(), ca.get(), caKey.get());

  TestCertificates out;
  out.caPem = Pem([&](BIO* b) { return PEM_write_bio_X509(b, ca.get()); });
  out.serverPem = Pem([&](BIO* b) { return PEM_write_bio_X509(b, server.get()); });
  out.serverKeyPem = Pem([&](BIO* b) {
    return PEM_write_bio_PrivateKey(b, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  return out;
}

void WriteTestCertificates(const TestCertificates& certificates,
                           const std::filesystem::path& folder) {
  WriteFile(folder / "ca.pem", certificates.caPem);
  WriteFile(folder / "server.pem", certificates.serverPem);
  // New files are created with mode 0666 less the mask, so 077 gives a newly created key file
  // 0600, while the certificates above use the ordinary mask.
  const mode_t old = umask(077);
  WriteFile(folder / "server.key", certificates.serverKeyPem);
  umask(old);
}

}  // namespace servertest
