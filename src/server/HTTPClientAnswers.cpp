// Answer handling and the payload envelope of the JSON exchanges (kept apart from the
// request routines, which the fuzz targets do not build).
#include <exception>
#include <stdexcept>

#include "platform/json.h"
#include "platform/log.h"
#include "server/EncryptManager.h"
#include "server/HTTPClient.h"
#include "server/Utils.h"
#include "server/VantorRequestResult.h"

namespace Vantor::Server {
namespace {

using Encrypt::EncryptManager;

// Turns the text of a finished request into the typed answer of each exchange, and seals and opens
// the payload envelope. JsonEncrypt encrypts the payload with the AES key and that key with RSA;
// JsonDecrypt recovers the AES key first and then opens the payload with it. The wheel handler
// goes through JsonDecrypt before it reads its table, while the cash-out handler reads code and
// msg straight from the answer. FindText gives null for a missing or non-text member, and its
// pointer is valid only while the object it searched lives.
const std::string* FindText(const platform::Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

void HTTPClient::HandleRedPackWheelAnswer(ServerRequestStatus status,
                                          const std::optional<std::string>& text,
                                          const RedPackWheelCallback& callback) {
  if (!callback) return;
  if (status != ServerRequestStatus::Success) {
    callback(status, std::nullopt);
    return;
  }
  if (!text) {
    callback(ServerRequestStatus::ServerError, std::nullopt);
    return;
  }
  const std::string plaintext = JsonDecrypt(*text);
  // JsonDecrypt reports failure as "", so a failed decryption and a payload that really is empty
  // both end here.
  if (plaintext.empty()) {
    callback(ServerRequestStatus::ServerResultDataError, std::nullopt);
    return;
  }
  // Puts the bare payload under the data member that is handed on below: a payload of [] becomes
  // {"data":[]}.
  const std::string wrapped = "{\"data\":" + plaintext + "}";
  Utils::Log("拼接:" + wrapped);
  std::string error;
  std::optional<RedPackWheelServerResult> result = RedPackWheelServerResult::Read(wrapped, error);
  if (!result) {
    // The table cannot be read: the wheel keeps what it has and gets no answer.
    Utils::LogError("错误:" + error);
    return;
  }
  callback(ServerRequestStatus::Success, std::move(result->data));
}

void HTTPClient::HandleWeChatCashingAnswer(ServerRequestStatus status,
                                           const std::optional<std::string>& text,
                                           const WeChatCashingCallback& callback) {
  if (!callback) return;
  if (status != ServerRequestStatus::Success) {
    callback(status, std::nullopt);
    return;
  }
  if (!text) {
    callback(ServerRequestStatus::ServerError, std::nullopt);
    return;
  }
  // The false argument makes a parse failure come back as a discarded value instead of an
  // exception, so bad text reaches the check below and the callback still runs.
  const platform::Json answer = platform::Json::parse(*text, nullptr, false);
  if (text->empty() || answer.is_discarded() || !answer.is_object()) {
    // An unreadable answer must still answer, so that the window gives the amount back.
    if (!text->empty()) Utils::LogError("错误:cash-out answer is not a JSON object");
    callback(ServerRequestStatus::ServerResultDataError, std::nullopt);
    return;
  }
  const std::string* code = FindText(answer, "code");
  const std::string* msg = FindText(answer, "msg");
  RedPackCashingResultData result;
  // The match is exact: "success" gives SUCCESS, while "Success", a number or a missing code gives
  // ERROR.
  result.err_code = code != nullptr && *code == "success" ? "SUCCESS" : "ERROR";
  result.err_code_des = msg != nullptr ? *msg : "";
  // Success here means that the answer could be read; whether the cash-out itself went through is
  // told by err_code.
  callback(ServerRequestStatus::Success, std::move(result));
}

std::string HTTPClient::JsonEncrypt(std::string_view info_Json) {
  Utils::Log(std::string("info_Json:").append(info_Json));
  VantorServerCiphertextContent content;
  content.encrypt_data = EncryptManager::AesEncrypt(info_Json, Utils::AESKey, "");
  content.encrypt_key = EncryptManager::RSAEncryptByPublicKey(Utils::AESKey);
  Utils::Log("Encrypt_Data:" + content.encrypt_data);
  Utils::Log("Encrypt_Key:" + content.encrypt_key);
  // OrderedJson keeps insertion order, so encrypt_key comes before encrypt_data in the text.
  platform::OrderedJson envelope = platform::OrderedJson::object();
  envelope["encrypt_key"] = content.encrypt_key;
  envelope["encrypt_data"] = content.encrypt_data;
  return envelope.dump();
}

std::string HTTPClient::JsonDecrypt(std::optional<std::string_view> _data) {
  if (!_data || _data->empty()) return {};
  try {
    // Parsed without exceptions: the parser's own messages quote the input.
    const platform::Json answer = platform::Json::parse(*_data, nullptr, false);
    // Thrown to reach the handler at the end, so that failed checks and crypto errors are logged
    // in one place and both give "".
    if (answer.is_discarded()) throw std::runtime_error("answer is not valid JSON");
    if (!answer.is_object()) throw std::runtime_error("answer is not a JSON object");
    auto data = answer.find("data");
    if (data == answer.end() || !data->is_object()) {
      throw std::runtime_error("answer has no \"data\" object");
    }
    // Both pointers refer to text inside answer, which must stay alive and unchanged until the
    // decryption is done.
    const std::string* key = FindText(*data, "encrypt_key");
    const std::string* payload = FindText(*data, "encrypt_data");
    if (key == nullptr || payload == nullptr) {
      throw std::runtime_error("\"data\" lacks encrypt_key or encrypt_data");
    }
    const std::string aesKey = EncryptManager::RSADecryptByPublicKey(*key);
    // A recovered key of the wrong length throws from the key check and ends in the handler below.
    // An empty encrypt_data gives "" with no error logged.
    std::string plaintext = EncryptManager::AesDecrypt(*payload, aesKey, "");
    Utils::Log("明文plaintext:" + plaintext);
    return plaintext;
  } catch (const std::exception& e) {
    // Messages of the parser and of the crypto piece never quote key material.
    platform::Log::Error(e.what());
    Utils::LogError(std::string("数据解密错误:") + e.what());
    return {};
  }
}

}  // namespace Vantor::Server
