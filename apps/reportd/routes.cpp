// Report endpoints, the encrypted wheel table and cash-out, and the two local login
// endpoints. Request lines are logged by path only: queries and bodies carry tokens.
#include "routes.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "answer.h"
#include "cashout.h"
#include "http/router.h"
#include "platform/json.h"
#include "request_fields.h"

namespace reportd {
namespace {

using platform::Json;
using platform::OrderedJson;

constexpr const char* kJson = "application/json;charset=utf-8";

// The replace handler turns invalid UTF-8 into U+FFFD; the default handler would throw, and the
// request would lose its answer.
void Reply(HttpResponse& res, int status, const OrderedJson& body) {
  res.status = status;
  res.SetContent(body.dump(-1, ' ', false, Json::error_handler_t::replace), kJson);
}

// The body is already serialized here, so it goes out unchanged.
void Reply(HttpResponse& res, const RouteAnswer& answer) {
  res.status = answer.status;
  res.SetContent(answer.body, kJson);
}

// Each byte becomes two digits, so RandomHex(16) returns 32 characters.
std::string RandomHex(std::size_t bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : platform::crypto::RandomBytes(bytes)) {
    // Plain char may be signed, and a negative value would index before kHex. As unsigned, 0xA7
    // gives index 10 and then 7, hence "a7".
    const auto b = static_cast<unsigned char>(c);
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// Runs on every wheel request, so an edited table is served without a restart. On failure `error`
// holds a phrase that the caller's log line puts after the path.
std::optional<Json> ReadWheelTable(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON comes back as a discarded value. An empty file ends the same
  // way.
  Json table = Json::parse(text.str(), nullptr, false);
  if (table.is_discarded() || !table.is_array()) {
    error = "is not a JSON array of rows";
    return std::nullopt;
  }
  return table;
}

}  // namespace

void AddRoutes(Router& router, const RouteConfig& config, ReportStore& store,
               const Envelope& envelope) {
  // Answered once the group commit holding the report is done, without a worker waiting.
  router.GetAnswerLater(R"(/api/main/report/(spaceRecord|progress|dialRecord))",
                        [&store](const HttpRequest& req, const Responder& responder) {
                          store.SubmitReport(req.matches[1], req.query, ParseQuery(req.query),
                                             [responder](std::exception_ptr error) {
                                               if (error) {
                                                 responder.Fail(error);
                                                 return;
                                               }
                                               HttpResponse res;
                                               Reply(res, 200, Answer("success", ""));
                                               responder.Send(std::move(res));
                                             });
                        });

  router.Post("/api/main/report/redbagDial", [&store, &envelope, config](const HttpRequest& req,
                                                                         HttpResponse& res) {
    Json request;
    try {
      request = Json::parse(envelope.Open(req.body), nullptr, false);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "redbagDial: refused: %s\n", e.what());
      Reply(res, 400, Answer("error", "bad envelope"));
      return;
    }
    if (!request.is_object() || !HasCleanFields(request)) {
      Reply(res, 400, Answer("error", "bad request"));
      return;
    }
    store.AddWheelRequest(Field(request, "user_id"), Field(request, "package_id"));
    std::string error;
    const std::optional<Json> table = ReadWheelTable(config.wheelTable, error);
    if (!table) {
      std::fprintf(stderr, "redbagDial: wheel table %s %s\n", config.wheelTable.c_str(),
                   error.c_str());
      Reply(res, 500, Answer("error", "wheel table unavailable"));
      return;
    }
    OrderedJson answer = Answer("success", "");
    answer["data"] = envelope.Seal(table->dump(-1, ' ', false, Json::error_handler_t::replace));
    Reply(res, 200, answer);
  });

  router.Post("/api/main/Repay/wxqiye",
              [&store, &envelope, config](const HttpRequest& req, HttpResponse& res) {
                Reply(res, CashOut(store, envelope, config.cashingLimitFen, req.body));
              });

  router.Post("/api/main/Repay/wxqiye/status",
              [&store, &envelope](const HttpRequest& req, HttpResponse& res) {
                Reply(res, CashOutStatus(store, envelope, req.body));
              });

  router.Get("/sns/oauth2/access_token", [&store](const HttpRequest& req, HttpResponse& res) {
    const bool ok = !req.Param("appid").empty() && !req.Param("secret").empty() &&
                    !req.Param("code").empty() && req.Param("grant_type") == "authorization_code";
    OrderedJson body = OrderedJson::object();
    if (!ok) {
      body["errcode"] = 40029;
      body["errmsg"] = "invalid code";
      Reply(res, 200, body);
      return;
    }
    const std::string token = RandomHex(16);
    const std::string refresh = RandomHex(16);
    const std::string openid = "local_" + RandomHex(8);
    store.AddLogin(token, refresh, openid);
    body["access_token"] = token;
    body["expires_in"] = 7200;
    body["refresh_token"] = refresh;
    body["openid"] = openid;
    body["scope"] = "snsapi_userinfo";
    body["unionid"] = "union_" + openid;
    Reply(res, 200, body);
  });

  const auto userInfo = [&store](const HttpRequest& req, HttpResponse& res) {
    const std::optional<std::string> openid = store.OpenIdOfToken(req.Param("access_token"));
    OrderedJson body = OrderedJson::object();
    if (!openid || *openid != req.Param("openid")) {
      body["errcode"] = 40001;
      body["errmsg"] = "invalid credential";
      Reply(res, 200, body);
      return;
    }
    body["openid"] = *openid;
    body["nickname"] = "本地玩家";
    body["sex"] = 0;
    body["headimgurl"] = "";
    body["privilege"] = Json::array();
    body["unionid"] = "union_" + *openid;
    Reply(res, 200, body);
  };
  if (store.ReadsWithoutWaiting()) {
    router.GetQuick("/sns/userinfo", userInfo);
  } else {
    router.Get("/sns/userinfo", userInfo);
  }
}

}  // namespace reportd
