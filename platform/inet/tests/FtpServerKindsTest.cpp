// The FTP calls against the kinds of server people meet: Windows servers that answer LIST in the
// DOS form and refuse MLSD, names the listing must not cut, data connections that drop, and a
// caller closing the connection from another thread while a call waits on a silent server.
#include "platform/inet/Internet.h"
#include "platform/inet/tests/FtpTestServer.h"
#include "platform/testsupport/TempRoot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimeZone>
#include <map>
#include <thread>

using namespace inet;
using inet::testing::FtpTestServer;
using testsupport::readFile;

namespace {

class FtpServerKinds : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    remote_ = path(QStringLiteral("remote"));
    QDir().mkpath(remote_);
    session_ = InternetOpen(QStringLiteral("Tallowby"), INTERNET_OPEN_TYPE_DIRECT, {}, {}, 0);
  }
  void TearDown() override {
    InternetCloseHandle(session_);
    server_.reset();
    TempRootTest::TearDown();
  }
  void start(const char* python = "") {
    QString why;
    server_ = FtpTestServer::startPyftpdlib(remote_, {.python = QString::fromUtf8(python)}, &why);
    ASSERT_TRUE(server_) << why.toStdString();
    connection_ = InternetConnect(session_, server_->host(), server_->port(), QStringLiteral("user"),
                                  QStringLiteral("secret"), INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
    ASSERT_NE(connection_, 0u) << GetLastError();
  }
  std::map<QString, FindData> list() {
    std::map<QString, FindData> out;
    FindData data;
    const HINTERNET search = FtpFindFirstFile(connection_, QStringLiteral("*.*"), data, 0, 0);
    if (!search) return out;
    do out[data.name] = data;
    while (InternetFindNextFile(search, data));
    InternetCloseHandle(search);
    return out;
  }

  QString remote_;
  std::unique_ptr<FtpTestServer> server_;
  HINTERNET session_ = 0;
  HINTERNET connection_ = 0;
};

TEST_F(FtpServerKinds, DosListingGivesFoldersAndFilesWithBlanks) {
  QDir(remote_).mkpath(QStringLiteral("Folder A"));
  writeFile(QStringLiteral("remote/file.txt"), QByteArray(1234, 'x'));
  writeFile(QStringLiteral("remote/name  with blanks.txt"), "abc");
  ASSERT_NO_FATAL_FAILURE(start(FtpTestServer::kDosListing));
  const auto entries = list();
  ASSERT_EQ(entries.size(), 3u) << "the listing fell back from MLSD to LIST";
  EXPECT_EQ(entries.at("Folder A").attributes, std::uint32_t(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(entries.at("file.txt").attributes, std::uint32_t(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(entries.at("file.txt").size, 1234);
  EXPECT_EQ(entries.at("name  with blanks.txt").size, 3);
  EXPECT_EQ(entries.at("file.txt").lastWriteTime, QDateTime(QDate(2026, 5, 12), QTime(22, 15), QTimeZone::utc()));
  ASSERT_TRUE(FtpSetCurrentDirectory(connection_, QStringLiteral("Folder A")));
  FindData data;
  EXPECT_EQ(FtpFindFirstFile(connection_, QStringLiteral("*.*"), data, 0, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
}

// A name holding CR is listed whole; getting it is refused, never sent as a shorter name.
TEST_F(FtpServerKinds, NameWithCarriageReturnIsListedWholeAndRefused) {
  writeFile(QStringLiteral("remote/cr"), "a different file");
  writeFile(QStringLiteral("remote/cr\rname.txt"), "x");
  ASSERT_NO_FATAL_FAILURE(start());
  const auto entries = list();
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries.count(QStringLiteral("cr\rname.txt")));
  const QString local = path(QStringLiteral("local/got.txt"));
  EXPECT_FALSE(FtpGetFile(connection_, QStringLiteral("cr\rname.txt"), local, false, 0, 2, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
  EXPECT_FALSE(QFile::exists(local));
}

TEST_F(FtpServerKinds, DroppedDataConnectionLeavesNoFile) {
  QByteArray big(200000, '\0');
  for (int i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  writeFile(QStringLiteral("remote/big.bin"), big);
  ASSERT_NO_FATAL_FAILURE(start(FtpTestServer::kDroppingDataConnection));
  const QString local = path(QStringLiteral("local/big.bin"));
  EXPECT_FALSE(FtpGetFile(connection_, QStringLiteral("big.bin"), local, false, 0, 2, 0));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_CONNECTION_ABORTED);
  EXPECT_TRUE(QDir(path(QStringLiteral("local"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FtpServerKinds, LocalNameTooLongIsItsOwnError) {
  writeFile(QStringLiteral("remote/a.txt"), "a");
  ASSERT_NO_FATAL_FAILURE(start());
  const QString local = path(QStringLiteral("local/x")).chopped(1) + QString(300, u'n');
  EXPECT_FALSE(FtpGetFile(connection_, QStringLiteral("a.txt"), local, false, 0, 2, 0));
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
  std::uint32_t code = 1;
  std::uint32_t length = 0;
  InternetGetLastResponseInfo(code, nullptr, length);
  EXPECT_EQ(code, 0u) << "no reply of an earlier call";
}

// Closing the connection from another thread ends a call that waits on a silent server at once,
// long before its timeout.
TEST_F(FtpServerKinds, ClosingTheConnectionCancelsARunningCall) {
  // The server takes the CWD and never answers it, so the call is surely waiting when it is closed.
  ASSERT_NO_FATAL_FAILURE(start(R"(
class SilentCwd(Handler):
    def ftp_CWD(self, path):
        logging.getLogger("pyftpdlib").info("CWD held")
Handler = SilentCwd
)"));
  ASSERT_TRUE(InternetSetOption(connection_, INTERNET_OPTION_RECEIVE_TIMEOUT, 100000));
  std::uint32_t error = 0;
  std::thread worker([&] {
    FtpSetCurrentDirectory(connection_, QStringLiteral("/"));
    error = GetLastError();
  });
  const bool waiting = server_->waitForLog("CWD held", 10000);
  QElapsedTimer clock;
  clock.start();
  InternetCloseHandle(connection_);
  worker.join();
  EXPECT_TRUE(waiting) << "the call never reached the server";
  EXPECT_EQ(error, ERROR_INTERNET_OPERATION_CANCELLED);
  EXPECT_LT(clock.elapsed(), 10000);
}

// Closing an idle connection to a server that has stopped answering does not wait for its reply to
// QUIT (curl would wait up to two minutes).
TEST_F(FtpServerKinds, ClosingAnIdleConnectionToASilentServerReturns) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(InternetSetOption(connection_, INTERNET_OPTION_RECEIVE_TIMEOUT, 100000));
  ASSERT_TRUE(FtpSetCurrentDirectory(connection_, QStringLiteral("/")));
  server_->pause();
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(InternetCloseHandle(connection_));
  EXPECT_LT(clock.elapsed(), 10000);
  server_->resume();
  // The session goes on for the next connection.
  connection_ = InternetConnect(session_, server_->host(), server_->port(), QStringLiteral("user"),
                                QStringLiteral("secret"), INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
  EXPECT_NE(connection_, 0u) << GetLastError();
}

}  // namespace
