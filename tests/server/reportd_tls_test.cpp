// A cash-out over HTTPS on loopback: zorvik-reportd with a certificate of the test's own
// authority, a client that trusts that authority beside the system's, and one that does not.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/crypto.h"
#include "platform/node.h"
#include "reportd_process.h"
#include "server/SocketManager.h"
#include "server_test_support.h"
#include "test_certificates.h"

namespace {

// A folder with a fresh authority and server certificate, removed afterwards.
struct CertificateFolder {
  CertificateFolder() {
    char pattern[] = "/tmp/zorvik-tls-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary folder");
    path = pattern;
    servertest::WriteTestCertificates(servertest::MakeTestCertificates(), path);
  }
  ~CertificateFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

class ReportdTlsTest : public testing::Test {
 protected:
  ReportdTlsTest()
      : server({"--cert", (certificates.path / "server.pem").string(), "--key",
                (certificates.path / "server.key").string()}) {
    servertest::InstallSettings([this](platform::Json& s) {
      s["server"]["address"] = server.base() + "/api/main/report/";
      s["server"]["cashingHost"] = server.base();
    });
  }
  ~ReportdTlsTest() override { Vantor::Utils::Reset(); }

  // `count` cash-outs of 0.3, one after another, for a linked player through one client
  // made with `options` (curl keeps the connection alive between them).
  std::vector<std::pair<bool, std::string>> CashOuts(const platform::CurlWebOptions& options,
                                                     int count = 1) {
    servertest::FrameDriver driver{platform::MakeCurlWebClient(options)};
    platform::Node node{"SocketManager"};
    auto& socket = node.Add<SocketManager>();
    socket.wxDataSource = [] { return WXData{.openId = "local_tls"}; };
    std::vector<std::pair<bool, std::string>> answers;
    for (int i = 0; i < count; ++i) {
      std::optional<std::pair<bool, std::string>> answer;
      socket.RedPackCashing(30, platform::crypto::RandomHex(16), [&](const auto& a) {
        answer = {a.outcome == SocketManager::CashingOutcome::Paid, a.message};
      });
      EXPECT_TRUE(driver.StepUntil([&] { return answer.has_value(); }));
      answers.push_back(answer.value_or(std::pair<bool, std::string>{}));
    }
    return answers;
  }

  CertificateFolder certificates;
  servertest::ReportdProcess server;
};

TEST_F(ReportdTlsTest, CashOutOverHttpsWithTheTestAuthorityIsPaid) {
  ASSERT_TRUE(server.base().starts_with("https://127.0.0.1:")) << server.base();
  const std::pair<bool, std::string> paid{true, "提现成功,请前往微信查看"};
  EXPECT_EQ(CashOuts({(certificates.path / "ca.pem").string()}, 2),
            (std::vector<std::pair<bool, std::string>>{paid, paid}));
  const auto rows = server.Dump("cashouts");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["openid"], "local_tls");
  EXPECT_EQ(rows[1]["result"], "paid");
}

TEST_F(ReportdTlsTest, AClientWithoutTheAuthorityRefusesTheServer) {
  EXPECT_EQ(CashOuts({}).front(), (std::pair<bool, std::string>{false, "连接错误,请稍后再试"}));
  EXPECT_TRUE(server.Dump("cashouts").empty());
  // The refused handshake leaves the server serving: the next client is paid.
  EXPECT_TRUE(CashOuts({(certificates.path / "ca.pem").string()}).front().first);
}

}  // namespace
