// The FTP calls against vsftpd (anonymous, writable): LIST instead of MLSD, no line-end
// conversion on the server, so ASCII transfers show curl's own conversion.
#include "platform/inet/Internet.h"
#include "platform/inet/tests/FtpTestServer.h"
#include "platform/testsupport/TempRoot.h"

#include <QDir>
#include <QFile>
#include <map>

using namespace inet;
using inet::testing::FtpTestServer;
using testsupport::readFile;

namespace {

// Fixture that builds remote/pub with a CRLF text file, a name with an accented letter and a
// blank, a folder to lock, and symbolic links to a file and to a folder. It serves remote through
// vsftpd and opens an anonymous passive FTP connection set to /pub.
class FtpVsftpd : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    remote_ = path(QStringLiteral("remote"));
    // mkpath creates pub together with each subfolder.
    QDir(remote_).mkpath(QStringLiteral("pub/sub dir"));
    QDir(remote_).mkpath(QStringLiteral("pub/locked"));
    writeFile(QStringLiteral("remote/pub/crlf.txt"), "one\r\ntwo\r\n");
    writeFile(QStringLiteral("remote/pub/caf\u00e9 menu.txt"), "x");
    // The link targets are relative, so they resolve inside pub: to crlf.txt and sub dir wherever
    // the tree is served from.
    QFile::link(QStringLiteral("crlf.txt"), remote_ + "/pub/file link");
    QFile::link(QStringLiteral("sub dir"), remote_ + "/pub/folder link");
    // ASSERT_NO_FATAL_FAILURE is needed because an ASSERT in a void helper returns only from the
    // helper, not from SetUp.
    ASSERT_NO_FATAL_FAILURE(startServer({}));
    // Read and execute only, for owner, group and others, so the anonymous user can list locked
    // but cannot write into it; RefusedUploadIsAnExtendedError relies on that.
    QFile::setPermissions(remote_ + "/pub/locked", QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    session_ = InternetOpen(QStringLiteral("Tallowby"), INTERNET_OPEN_TYPE_DIRECT, {}, {}, 0);
    ASSERT_NO_FATAL_FAILURE(connect());
  }
  void startServer(const FtpTestServer::VsftpdOptions& options) {
    QString why;
    server_ = FtpTestServer::startVsftpd(remote_, options, &why);
    ASSERT_TRUE(server_) << why.toStdString();
  }
  void connect() {
    connection_ = InternetConnect(session_, server_->host(), server_->port(), QStringLiteral("anonymous"),
                                  QStringLiteral("guest@example.org"), INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
    ASSERT_NE(connection_, 0u) << GetLastError();
    ASSERT_TRUE(FtpSetCurrentDirectory(connection_, QStringLiteral("/pub")));
  }
  // The server is reset before the temporary root is torn down, so its process is killed before
  // the served folder is removed.
  void TearDown() override {
    InternetCloseHandle(session_);
    server_.reset();
    TempRootTest::TearDown();
  }

  QString remote_;
  std::unique_ptr<FtpTestServer> server_;
  HINTERNET session_ = 0;
  HINTERNET connection_ = 0;
};

// vsftpd answers only LIST, so these attributes come from parsing listing lines; the loop reads
// records until InternetFindNextFile fails with ERROR_NO_MORE_FILES.
TEST_F(FtpVsftpd, ListingWithoutMlsdGivesTheSameRecords) {
  std::map<QString, std::uint32_t> attributes;
  FindData data;
  const HINTERNET search = FtpFindFirstFile(connection_, QStringLiteral("*.*"), data, 0, 0);
  ASSERT_NE(search, 0u) << GetLastError();
  do {
    attributes[data.name] = data.attributes;
  } while (InternetFindNextFile(search, data));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  InternetCloseHandle(search);
  const std::map<QString, std::uint32_t> expected = {
      {"crlf.txt", FILE_ATTRIBUTE_NORMAL},
      {"caf\u00e9 menu.txt", FILE_ATTRIBUTE_NORMAL},
      {"sub dir", FILE_ATTRIBUTE_DIRECTORY},
      {"locked", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY},  // 17: not exactly a folder
      {"file link", FILE_ATTRIBUTE_NORMAL},
      {"folder link", FILE_ATTRIBUTE_DIRECTORY},  // its target is listed beside it as a folder
  };
  EXPECT_EQ(attributes, expected);
}

// Only ASCII mode changes line ends: CRLF becomes LF on the way down, and LF becomes CRLF on the
// way up.
TEST_F(FtpVsftpd, AsciiConvertsLineEndsBinaryKeepsThem) {
  const QString down = path(QStringLiteral("local/down.txt"));
  ASSERT_TRUE(FtpGetFile(connection_, QStringLiteral("crlf.txt"), down, false, 0, FTP_TRANSFER_TYPE_ASCII, 0));
  EXPECT_EQ(readFile(down), "one\ntwo\n");
  ASSERT_TRUE(FtpGetFile(connection_, QStringLiteral("crlf.txt"), down, false, 0, FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(readFile(down), "one\r\ntwo\r\n");

  const QString up = writeFile(QStringLiteral("local/up.txt"), "a\nb\n");
  ASSERT_TRUE(FtpPutFile(connection_, up, QStringLiteral("ascii.txt"), FTP_TRANSFER_TYPE_ASCII, 0));
  EXPECT_EQ(readFile(remote_ + "/pub/ascii.txt"), "a\r\nb\r\n");
  ASSERT_TRUE(FtpPutFile(connection_, up, QStringLiteral("binary.txt"), FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(readFile(remote_ + "/pub/binary.txt"), "a\nb\n");
}

TEST_F(FtpVsftpd, RefusedUploadIsAnExtendedError) {
  const QString up = writeFile(QStringLiteral("local/up.txt"), "x");
  EXPECT_FALSE(FtpPutFile(connection_, up, QStringLiteral("/pub/locked/up.txt"), FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
  std::uint32_t code = 0;
  char text[256] = {};
  std::uint32_t length = sizeof text;
  EXPECT_TRUE(InternetGetLastResponseInfo(code, text, length));
  // code / 100 == 5 accepts any permanent-failure reply, such as 550 or 553.
  EXPECT_EQ(code / 100, 5u) << text;
  // The connection is still good.
  EXPECT_TRUE(FtpSetCurrentDirectory(connection_, QStringLiteral("/pub/sub dir")));
}

// The server-side session is killed twice, before a directory change and before a download; each
// call must succeed over a new connection. The error code and the last server response are read
// first, so a failure reports both.
TEST_F(FtpVsftpd, DroppedConnectionIsMadeAgain) {
  // Wait until the killed session is gone, so the reconnect meets a server that takes it.
  server_->dropSessions();
  ASSERT_TRUE(server_->waitForNoSessions(10000));
  EXPECT_TRUE(FtpSetCurrentDirectory(connection_, QStringLiteral("/pub/sub dir"))) << GetLastError();
  server_->dropSessions();
  ASSERT_TRUE(server_->waitForNoSessions(10000));
  const QString down = path(QStringLiteral("local/crlf.txt"));
  const bool got = FtpGetFile(connection_, QStringLiteral("/pub/crlf.txt"), down, false, 0, 2, 0);
  const std::uint32_t error = GetLastError();
  std::uint32_t code = 0;
  char text[512] = {};
  std::uint32_t length = sizeof text;
  InternetGetLastResponseInfo(code, text, length);
  EXPECT_TRUE(got) << error << " " << text;
  EXPECT_EQ(readFile(down), "one\r\ntwo\r\n");
}

// Restarts vsftpd with a 1 s idle timeout and reconnects. After the server has ended the idle
// session, the next directory change must reconnect, and the folder reported afterwards must be
// the one just set.
TEST_F(FtpVsftpd, IdleTimeoutIsFollowedByAReconnect) {
  InternetCloseHandle(connection_);
  server_.reset();
  ASSERT_NO_FATAL_FAILURE(startServer({.idleSessionTimeoutSeconds = 1}));
  ASSERT_NO_FATAL_FAILURE(connect());
  ASSERT_TRUE(server_->waitForNoSessions(10000));  // the server said 421 and hung up
  EXPECT_TRUE(FtpSetCurrentDirectory(connection_, QStringLiteral("/pub/sub dir"))) << GetLastError();
  QString folder;
  EXPECT_TRUE(FtpGetCurrentDirectory(connection_, folder));
  EXPECT_EQ(folder, "/pub/sub dir");
}

}  // namespace
