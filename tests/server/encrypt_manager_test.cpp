// AES key checks and primitives of EncryptManager, and the request envelope.
#include <gtest/gtest.h>

#include "platform/crypto.h"
#include "platform/json.h"
#include "server/EncryptManager.h"
#include "server/HTTPClient.h"
#include "server/Utils.h"
#include "server_test_support.h"

namespace {

using Vantor::Encrypt::EncryptException;
using Vantor::Encrypt::EncryptManager;
using Vantor::Server::HTTPClient;

// The tests below overwrite static settings such as Vantor::Utils::AESKey and RSAPublicKey, so
// settings are installed before a test and reset after it. Without that pair, a key changed in one
// test would decide the result of the next.
class EncryptManagerTest : public testing::Test {
 protected:
  void SetUp() override { servertest::InstallSettings(); }
  void TearDown() override { Vantor::Utils::Reset(); }
};

// Turns the outcome into text so that one table column can hold both failures and successes. An
// exception of another type, such as CryptoError, is not caught here and fails the calling test.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const EncryptException& e) {
    return e.what();
  }
  return "(no error)";
}

// The keys and vectors here are missing or too short and would be refused for a non-empty value,
// so the empty results show that the value is looked at first. A missing value counts as empty.
TEST_F(EncryptManagerTest, EmptyValueReturnsAtOnceWithoutTouchingTheKey) {
  EXPECT_EQ(EncryptManager::AesEncrypt("", std::nullopt, "short"), "");
  EXPECT_EQ(EncryptManager::AesEncrypt(std::nullopt, "bad", ""), "");
  EXPECT_EQ(EncryptManager::AesDecrypt("", "bad", ""), "");
}

// Rows with two faults pin the order: a 15-character key with an 8-character vector reports the
// key, and so does a 20-character key. The vector is judged once the key length is 16, 24 or 32,
// and an empty vector is accepted.
TEST_F(EncryptManagerTest, KeyAndVectorChecksFailInTheirOrderWithTheirMessages) {
  const std::string k16(16, 'k');
  struct Case {
    std::optional<std::string> key;
    std::string iv;
    std::string message;
  } cases[] = {
      {std::nullopt, "", "未将对象引用设置到对象的实例。"},
      {std::string(15, 'k'), "", "指定的密钥长度不能少于16位。"},
      {std::string(15, 'k'), "12345678", "指定的密钥长度不能少于16位。"},
      {std::string(33, 'k'), "", "指定的密钥长度不能多于32位。"},
      {std::string(20, 'k'), "", "指定的密钥长度不明确。"},
      {std::string(20, 'k'), "12345678", "指定的密钥长度不明确。"},
      {k16, "12345678", "指定的向量长度不能少于16位。"},
      {k16, std::string(15, 'v'), "指定的向量长度不能少于16位。"},
      {k16, std::string(16, 'v'), "(no error)"},
      {std::string(24, 'k'), "", "(no error)"},
      {std::string(32, 'k'), "", "(no error)"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string_view> key =
        c.key ? std::optional<std::string_view>(*c.key) : std::nullopt;
    EXPECT_EQ(MessageOf([&] { EncryptManager::AesEncrypt("{}", key, c.iv); }), c.message)
        << (c.key ? c.key->size() : 0) << "/" << c.iv.size();
    // "AAAA" decodes to three bytes, which is no whole AES block, so decryption is tried just with
    // the refused keys and vectors. Getting the same message as encryption shows that the checks
    // run before the text is decrypted.
    if (c.message != "(no error)") {
      EXPECT_EQ(MessageOf([&] { EncryptManager::AesDecrypt("AAAA", key, c.iv); }), c.message);
    }
  }
  // Sixteen characters that are not sixteen bytes pass the checks but are no AES key.
  EXPECT_THROW(EncryptManager::AesEncrypt("{}", "红包红包红包红包红包红包红包红包", ""),
               platform::crypto::CryptoError);
}

TEST_F(EncryptManagerTest, AesRoundTripsUtf8AndIsStandardEcbInBase64) {
  const std::string key = Vantor::Utils::AESKey;
  const std::string text = R"({"desc":"Zorvik红包","amount":"0.3"})";
  const std::string cipher = EncryptManager::AesEncrypt(text, key, "");
  EXPECT_EQ(cipher, platform::crypto::Base64Encode(platform::crypto::AesEcbEncrypt(key, text)));
  EXPECT_EQ(EncryptManager::AesDecrypt(cipher, key, ""), text);
  // The key is good here, so the failure comes from decoding the text and surfaces as CryptoError,
  // not as EncryptException.
  EXPECT_THROW(EncryptManager::AesDecrypt("%%%", key, ""), platform::crypto::CryptoError);
}

TEST_F(EncryptManagerTest, RsaUsesTheConfiguredPublicKey) {
  const std::string sent = EncryptManager::RSAEncryptByPublicKey(Vantor::Utils::AESKey);
  EXPECT_EQ(servertest::DevPrivateKey().Decrypt(platform::crypto::Base64Decode(sent)),
            Vantor::Utils::AESKey);
  // Signing with the private key makes a block that the public key opens. The answer envelopes
  // carry their AES key in this direction, the reverse of the request.
  const std::string block =
      platform::crypto::Base64Encode(servertest::DevPrivateKey().Sign("answer-key-0001!"));
  EXPECT_EQ(EncryptManager::RSADecryptByPublicKey(block), "answer-key-0001!");
  // The setting is replaced after two successful uses, so the throw also shows that an earlier
  // parsed key is not kept.
  Vantor::Utils::RSAPublicKey = "not a key";
  EXPECT_THROW(EncryptManager::RSAEncryptByPublicKey("x"), platform::crypto::CryptoError);
}

TEST_F(EncryptManagerTest, EnvelopeIsCompactKeyFirstAndOpensWithThePrivateKey) {
  servertest::LogCapture log;
  const std::string json = R"({"user_id":"zv7001","package_id":"15"})";
  const std::string first = HTTPClient::JsonEncrypt(json);
  const std::string second = HTTPClient::JsonEncrypt(json);
  EXPECT_TRUE(first.starts_with(R"({"encrypt_key":")"));
  EXPECT_EQ(first.find(' '), std::string::npos);

  const auto a = platform::Json::parse(first);
  const auto b = platform::Json::parse(second);
  // ECB takes no vector, so the same key and text give the same cipher. The wrapped key differs
  // between calls because RSA encryption pads with random bytes.
  EXPECT_EQ(a["encrypt_data"], b["encrypt_data"]);
  EXPECT_NE(a["encrypt_key"], b["encrypt_key"]);

  const std::string key = servertest::DevPrivateKey().Decrypt(
      platform::crypto::Base64Decode(a["encrypt_key"].get<std::string>()));
  EXPECT_EQ(key, Vantor::Utils::AESKey);
  EXPECT_EQ(platform::crypto::AesEcbDecrypt(
                key, platform::crypto::Base64Decode(a["encrypt_data"].get<std::string>())),
            json);
  EXPECT_TRUE(log.Has("Vantor info_Json:" + json));
  EXPECT_TRUE(log.Has("Vantor Encrypt_Data:"));
  EXPECT_TRUE(log.Has("Vantor Encrypt_Key:"));
  // The request text may appear in the log in the clear, but the AES key must not.
  EXPECT_FALSE(log.Contains(Vantor::Utils::AESKey));

  // Twenty characters is no AES key length. The exception reaches the caller here, whereas
  // JsonDecrypt turns its failures into empty text.
  Vantor::Utils::AESKey = std::string(20, 'k');
  EXPECT_THROW(HTTPClient::JsonEncrypt(json), EncryptException);
}

}  // namespace
