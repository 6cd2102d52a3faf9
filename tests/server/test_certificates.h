// A certificate authority and a server certificate for 127.0.0.1 and localhost, made at run
// time for TLS tests (no key is kept in the repository).
#pragma once

#include <filesystem>
#include <string>

namespace servertest {

struct TestCertificates {
  std::string caPem;         // the authority's certificate
  std::string serverPem;     // the server's certificate, signed by the authority
  std::string serverKeyPem;  // the server's private key
};

// A fresh authority (P-256, valid one day) and a server certificate it signed.
TestCertificates MakeTestCertificates();

// Writes ca.pem, server.pem and server.key (owner-only) into `folder`.
void WriteTestCertificates(const TestCertificates& certificates,
                           const std::filesystem::path& folder);

}  // namespace servertest
