// A cash-out over HTTPS on loopback: zorvik-reportd with a certificate of the test's own
// authority, a client that trusts that authority beside the system's, and one that does not.
#include <gtest/gtest.h>
#include <stdlib.h>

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

  // One cash-out of 0.3 for a linked player through a client made with `options`.
  std::pair<bool, std::string> CashOut(const platform::CurlWebOptions& options) {
    servertest::FrameDriver driver{platform::MakeCurlWebClient(options)};
    platform::Node node{"SocketManager"};
    auto& socket = node.Add<SocketManager>();
    socket.wxDataSource = [] { return WXData{.openId = "local_tls"}; };
    std::optional<std::pair<bool, std::string>> answer;
    socket.RedPackCashing(0.3f, [&](bool ok, std::string text) { answer = {ok, text}; });
    EXPECT_TRUE(driver.StepUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::pair<bool, std::string>{});
  }

  CertificateFolder certificates;
  servertest::ReportdProcess server;
};

TEST_F(ReportdTlsTest, CashOutOverHttpsWithTheTestAuthorityIsPaid) {
  ASSERT_TRUE(server.base().starts_with("https://127.0.0.1:")) << server.base();
  EXPECT_EQ(CashOut({(certificates.path / "ca.pem").string()}),
            (std::pair<bool, std::string>{true, "提现成功,请前往微信查看"}));
  const auto rows = server.Dump("cashouts");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["openid"], "local_tls");
  EXPECT_EQ(rows[0]["result"], "paid");
}

TEST_F(ReportdTlsTest, AClientWithoutTheAuthorityRefusesTheServer) {
  EXPECT_EQ(CashOut({}), (std::pair<bool, std::string>{false, "连接错误,请稍后再试"}));
  EXPECT_TRUE(server.Dump("cashouts").empty());
  // The refused handshake leaves the server serving: the next client is paid.
  EXPECT_TRUE(CashOut({(certificates.path / "ca.pem").string()}).first);
}

}  // namespace
