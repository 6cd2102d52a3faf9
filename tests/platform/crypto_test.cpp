// Base64, AES-ECB with PKCS#7 and RSA PKCS#1 v1.5 of the crypto piece.
#include "platform/crypto.h"

#include <gtest/gtest.h>

namespace {

namespace crypto = platform::crypto;

std::string FromHex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return out;
}

const crypto::RsaPrivateKey& TestKey() {
  static const crypto::RsaPrivateKey key = crypto::RsaPrivateKey::Generate(2048);
  return key;
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(crypto::Base64Encode(plain), encoded);
    EXPECT_EQ(crypto::Base64Decode(encoded), plain);
  }
  const std::string binary("\x00\xff\xfe\x80\x7f", 5);
  EXPECT_EQ(crypto::Base64Decode(crypto::Base64Encode(binary)), binary);
}

TEST(Base64, SkipsLineBreaksAndRejectsMalformedText) {
  EXPECT_EQ(crypto::Base64Decode("Zm9v\r\nYmFy"), "foobar");
  for (const char* bad : {"Zm9", "Zm9v=", "Zg=", "Z===", "Zm*v", "Zg==Zg==", "====", "Zm9vY"}) {
    EXPECT_THROW(crypto::Base64Decode(bad), crypto::CryptoError) << bad;
  }
}

TEST(Aes, MatchesTheKnownAnswerAndPadsAWholeBlock) {
  // NIST SP 800-38A, ECB-AES128, first block.
  const std::string key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
  const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  const std::string cipher = crypto::AesEcbEncrypt(key, plain);
  ASSERT_EQ(cipher.size(), 32u);  // a full block of padding follows a whole block
  EXPECT_EQ(cipher.substr(0, 16), FromHex("3ad77bb40d7a3660a89ecaf32466ef97"));
  EXPECT_EQ(crypto::AesEcbDecrypt(key, cipher), plain);
}

TEST(Aes, RejectsTruncatedOrWronglyPaddedCiphertexts) {
  const std::string key = "0123456789abcdef";
  const std::string cipher = crypto::AesEcbEncrypt(key, "hello, wheel");
  EXPECT_THROW(crypto::AesEcbDecrypt(key, cipher.substr(0, 15)), crypto::CryptoError);
  EXPECT_THROW(crypto::AesEcbDecrypt(key, ""), crypto::CryptoError);
  // The first block alone decrypts to sixteen 'a': its last byte is no valid padding.
  const std::string whole = crypto::AesEcbEncrypt(key, std::string(16, 'a'));
  EXPECT_THROW(crypto::AesEcbDecrypt(key, whole.substr(0, 16)), crypto::CryptoError);
  EXPECT_THROW(crypto::AesEcbEncrypt("short", "x"), crypto::CryptoError);
  EXPECT_EQ(crypto::AesEcbDecrypt(std::string(32, 'k'),
                                  crypto::AesEcbEncrypt(std::string(32, 'k'), "aes-256")),
            "aes-256");
}

TEST(Rsa, PublicEncryptionOpensWithThePrivateKeyAndIsFreshEachTime) {
  const auto pub = crypto::RsaPublicKey::FromDer(TestKey().PublicKeyDer());
  EXPECT_EQ(pub.ModulusBytes(), 256u);
  const std::string a = pub.Encrypt("Zv7kQ2mX9pL4tR8w");
  const std::string b = pub.Encrypt("Zv7kQ2mX9pL4tR8w");
  EXPECT_NE(a, b);
  EXPECT_EQ(TestKey().Decrypt(a), "Zv7kQ2mX9pL4tR8w");
  EXPECT_EQ(TestKey().Decrypt(b), "Zv7kQ2mX9pL4tR8w");
  EXPECT_THROW(pub.Encrypt(std::string(246, 'x')), crypto::CryptoError);
}

TEST(Rsa, PrivateKeyBlocksRecoverWithThePublicKeyAndTamperingFails) {
  const auto pub = crypto::RsaPublicKey::FromBase64(crypto::Base64Encode(TestKey().PublicKeyDer()));
  std::string block = TestKey().Sign("answer-key-16chr");
  EXPECT_EQ(pub.Recover(block), "answer-key-16chr");
  block[10] = static_cast<char>(block[10] ^ 1);
  EXPECT_THROW(pub.Recover(block), crypto::CryptoError);
  EXPECT_THROW(pub.Recover(block.substr(1)), crypto::CryptoError);
  // A type-2 block (public encryption) is not a type-1 block.
  EXPECT_THROW(pub.Recover(pub.Encrypt("x")), crypto::CryptoError);
}

TEST(Rsa, KeysSurviveTheirTextFormsAndGarbageIsRefused) {
  const auto again = crypto::RsaPrivateKey::FromPem(TestKey().ToPem());
  EXPECT_EQ(again.PublicKeyDer(), TestKey().PublicKeyDer());
  EXPECT_THROW(crypto::RsaPublicKey::FromDer("not a key"), crypto::CryptoError);
  EXPECT_THROW(crypto::RsaPublicKey::FromDer(TestKey().PublicKeyDer() + "x"), crypto::CryptoError);
  EXPECT_THROW(crypto::RsaPublicKey::FromBase64("@@@"), crypto::CryptoError);
  EXPECT_THROW(crypto::RsaPrivateKey::FromPem("-----BEGIN PRIVATE KEY-----\nAAAA\n"),
               crypto::CryptoError);
}

}  // namespace
