// The FTP calls against a real pyftpdlib server (user and password, MLSD) on 127.0.0.1.
#include "platform/inet/Internet.h"
#include "platform/inet/tests/FtpTestServer.h"
#include "platform/testsupport/TempRoot.h"

#include <QDir>
#include <QTcpServer>
#include <map>

using namespace inet;
using inet::testing::FtpTestServer;
using testsupport::readFile;

namespace {

// Starting value for Response::code, chosen so that it equals none of the codes the tests expect.
constexpr std::uint32_t kUntouched = 0xDEADBEEF;

struct Response {
  std::uint32_t code = kUntouched;
  QString text;
};

// The two-step query the FTP client makes: the size first, then the text.
Response lastResponse() {
  // The first call passes no buffer and a length of zero, so it only reports the length. The
  // second call gets one byte more, zero-filled, so the text ends in a zero byte whether or not
  // the reported length counts it.
  Response r;
  std::uint32_t length = 0;
  InternetGetLastResponseInfo(r.code, nullptr, length);
  std::vector<char> buffer(length + 1, '\0');
  std::uint32_t size = length + 1;
  EXPECT_TRUE(InternetGetLastResponseInfo(r.code, buffer.data(), size));
  r.text = QString::fromUtf8(buffer.data());
  return r;
}

// Collects entries by name, so the server's order does not matter. If the first call fails, it
// returns an empty map with no error check. Otherwise the listing must end with
// ERROR_NO_MORE_FILES, and a listing cut short by any other error fails the test.
std::map<QString, FindData> listCurrent(HINTERNET connection, const QString& pattern = QStringLiteral("*.*")) {
  std::map<QString, FindData> out;
  FindData data;
  const HINTERNET search = FtpFindFirstFile(connection, pattern, data, 0, 0);
  if (!search) return out;
  do {
    out[data.name] = data;
  } while (InternetFindNextFile(search, data));
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  InternetCloseHandle(search);
  return out;
}

QString currentFolder(HINTERNET connection) {
  QString path;
  EXPECT_TRUE(FtpGetCurrentDirectory(connection, path));
  return path;
}

// The remote root holds three files and four folders, seven entries in all, which
// ActiveModeTransfersToo counts. "sub dir" holds exactly one file, which
// ChangeToMissingFolderKeepsTheCurrentOne relies on. The server starts before the session is
// opened. A test that closes the session itself sets session_ to 0, so TearDown skips it.
class FtpSession : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    remote_ = path(QStringLiteral("remote"));
    QDir(remote_).mkpath(QStringLiteral("empty"));
    QDir(remote_).mkpath(QStringLiteral("sub dir"));
    QDir(remote_).mkpath(QStringLiteral("deep/two"));
    QDir(remote_).mkpath(QStringLiteral("two"));
    writeFile(QStringLiteral("remote/a.txt"), "alpha\n");
    writeFile(QStringLiteral("remote/name with blanks.txt"), "blanks");
    writeFile(QStringLiteral("remote/caf\u00e9 \u00fc.txt"), "utf8");
    writeFile(QStringLiteral("remote/sub dir/inner.bin"), QByteArray("\0\1\2\r\n", 5));
    startServer({});
    session_ = InternetOpen(QStringLiteral("Tallowby"), INTERNET_OPEN_TYPE_DIRECT, {}, {}, 0);
    ASSERT_NE(session_, 0u);
  }
  void TearDown() override {
    if (session_) InternetCloseHandle(session_);
    server_.reset();
    TempRootTest::TearDown();
  }
  void startServer(const FtpTestServer::PyftpdlibOptions& options) {
    QString why;
    server_ = FtpTestServer::startPyftpdlib(remote_, options, &why);
    ASSERT_TRUE(server_) << why.toStdString();
  }
  // Passive mode, with the password the test server accepts as the default; BadPasswordIsRefused
  // passes another one.
  HINTERNET connect(const QString& password = QStringLiteral("secret")) {
    return InternetConnect(session_, server_->host(), server_->port(), QStringLiteral("user"), password,
                           INTERNET_SERVICE_FTP, INTERNET_FLAG_PASSIVE, 0);
  }

  QString remote_;
  std::unique_ptr<FtpTestServer> server_;
  HINTERNET session_ = 0;
};

TEST_F(FtpSession, LogOnStartsInTheUsersFolder) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u) << GetLastError();
  EXPECT_EQ(currentFolder(c), "/");
  EXPECT_EQ(lastResponse().code, 257u);  // PWD is the last command of the log-on
  EXPECT_TRUE(InternetCloseHandle(c));
}

TEST_F(FtpSession, BadPasswordIsRefused) {
  EXPECT_EQ(connect(QStringLiteral("wrong")), 0u);
  // Even though no handle was made, the server's 530 reply stays readable afterwards.
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_PASSWORD);
  const Response r = lastResponse();
  EXPECT_EQ(r.code, 530u);
  EXPECT_TRUE(r.text.startsWith("530")) << r.text.toStdString();
}

TEST_F(FtpSession, ChangeToMissingFolderKeepsTheCurrentOne) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u);
  ASSERT_TRUE(FtpSetCurrentDirectory(c, QStringLiteral("/sub dir")));
  EXPECT_FALSE(FtpSetCurrentDirectory(c, QStringLiteral("/no such")));
  // A refusal by the server is reported as ERROR_INTERNET_EXTENDED_ERROR, and the reply code says
  // which one.
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
  EXPECT_EQ(lastResponse().code, 550u);
  EXPECT_EQ(currentFolder(c), "/sub dir");
  // The listing after the failed change still shows the folder we are in.
  const auto entries = listCurrent(c);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.begin()->first, "inner.bin");
  // Relative changes and ".." are taken from the current folder.
  EXPECT_TRUE(FtpSetCurrentDirectory(c, QStringLiteral("../deep")));
  EXPECT_TRUE(FtpSetCurrentDirectory(c, QStringLiteral("two")));
  EXPECT_EQ(currentFolder(c), "/deep/two");
  // Changing to the folder we are in still asks the server, and a file is no folder.
  EXPECT_TRUE(FtpSetCurrentDirectory(c, QStringLiteral("/deep/two")));
  EXPECT_FALSE(FtpSetCurrentDirectory(c, QStringLiteral("/a.txt")));
  EXPECT_EQ(currentFolder(c), "/deep/two");
}

TEST_F(FtpSession, FindListsFilesAndFoldersWithAttributes) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u);
  const auto entries = listCurrent(c);
  struct Row {
    const char* name;
    std::uint32_t attributes;
    std::int64_t size;
  };
  const Row rows[] = {
      {"a.txt", FILE_ATTRIBUTE_NORMAL, 6},
      {"name with blanks.txt", FILE_ATTRIBUTE_NORMAL, 6},
      {"caf\u00e9 \u00fc.txt", FILE_ATTRIBUTE_NORMAL, 4},
      {"sub dir", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"empty", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"deep", FILE_ATTRIBUTE_DIRECTORY, 0},
      {"two", FILE_ATTRIBUTE_DIRECTORY, 0},
  };
  // Seven entries means "." and ".." are never reported. Folders report size 0.
  EXPECT_EQ(entries.size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto it = entries.find(QString::fromUtf8(row.name));
    ASSERT_NE(it, entries.end());
    EXPECT_EQ(it->second.attributes, row.attributes);
    EXPECT_EQ(it->second.size, row.size);
    EXPECT_TRUE(it->second.lastWriteTime.isValid());
  }
  EXPECT_EQ(listCurrent(c, QStringLiteral("*.TXT")).size(), 3u);  // names match regardless of case
}

TEST_F(FtpSession, EmptyFolderEndsAtTheFirstCall) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u);
  ASSERT_TRUE(FtpSetCurrentDirectory(c, QStringLiteral("empty")));
  FindData data;
  // When the search fails, data must be left untouched, which the sentinel name shows.
  data.name = QStringLiteral("sentinel");
  EXPECT_EQ(FtpFindFirstFile(c, QStringLiteral("*.*"), data, 0, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
  EXPECT_EQ(data.name, "sentinel");
}

TEST_F(FtpSession, GetReplacesAnExistingLocalFile) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u);
  const QString local = writeFile(QStringLiteral("local/a.txt"), "old and longer content");
  // The old local content is longer than the new one, so a file written over in place would keep a
  // tail of it.
  ASSERT_TRUE(FtpGetFile(c, QStringLiteral("a.txt"), local, false, 0x80000000, FTP_TRANSFER_TYPE_BINARY, 0))
      << GetLastError();
  EXPECT_EQ(readFile(local), "alpha\n");
  // Names with blanks and UTF-8, from another folder by absolute path.
  const QString utf8 = path(QStringLiteral("local/caf\u00e9 \u00fc.txt"));
  EXPECT_TRUE(FtpGetFile(c, QStringLiteral("/caf\u00e9 \u00fc.txt"), utf8, false, 0, FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(readFile(utf8), "utf8");
  // Exactly two files means no temporary file is left behind.
  EXPECT_EQ(QDir(path(QStringLiteral("local"))).entryList(QDir::Files).size(), 2);
}

TEST_F(FtpSession, GetRefusals) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u);
  const QString localDir = path(QStringLiteral("local"));
  QDir().mkpath(localDir);
  const QString existing = writeFile(QStringLiteral("local/a.txt"), "keep");

  EXPECT_FALSE(FtpGetFile(c, QStringLiteral("missing.txt"), localDir + "/missing.txt", false, 0, 2, 0));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
  EXPECT_EQ(lastResponse().code, 550u);

  // With fail-if-exists set, the get is refused and the existing file keeps its content.
  EXPECT_FALSE(FtpGetFile(c, QStringLiteral("a.txt"), existing, true, 0, 2, 0));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(readFile(existing), "keep");

  // A missing local folder is not created; the get fails with ERROR_PATH_NOT_FOUND.
  EXPECT_FALSE(FtpGetFile(c, QStringLiteral("a.txt"), localDir + "/no folder/a.txt", false, 0, 2, 0));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  // Nothing new in the local folder: no half file, no leftover temporary file.
  EXPECT_EQ(QDir(localDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"a.txt"});
}

TEST_F(FtpSession, PutGoesIntoTheCurrentFolder) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u);
  const QString local = writeFile(QStringLiteral("local/up load.txt"), "uploaded");
  ASSERT_TRUE(FtpSetCurrentDirectory(c, QStringLiteral("/deep/two")));
  // A relative remote name is placed in the current folder. The check on "/two" below rules out
  // the top-level folder of the same name.
  ASSERT_TRUE(FtpPutFile(c, local, QStringLiteral("up load.txt"), FTP_TRANSFER_TYPE_BINARY, 0)) << GetLastError();
  EXPECT_EQ(readFile(remote_ + "/deep/two/up load.txt"), "uploaded");
  EXPECT_FALSE(QFile::exists(remote_ + "/two/up load.txt"));
  // A second put replaces the file.
  const QString shorter = writeFile(QStringLiteral("local/short"), "x");
  ASSERT_TRUE(FtpPutFile(c, shorter, QStringLiteral("up load.txt"), FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(readFile(remote_ + "/deep/two/up load.txt"), "x");

  // A missing local file fails on the local side. A missing remote folder is refused by the
  // server, and any 5xx reply code is accepted.
  EXPECT_FALSE(FtpPutFile(c, path(QStringLiteral("local/missing")), QStringLiteral("m"), 2, 0));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(FtpPutFile(c, local, QStringLiteral("/no such/x.txt"), 2, 0));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_EXTENDED_ERROR);
  EXPECT_EQ(lastResponse().code / 100, 5u);
}

TEST_F(FtpSession, BinaryIsByteExact) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u);
  QByteArray all;
  // All 256 byte values followed by CR and LF mixes: an ASCII-mode translation would change the
  // line ends.
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  all += "\r\n\n\r";
  const QString local = writeFile(QStringLiteral("local/all.bin"), all);
  ASSERT_TRUE(FtpPutFile(c, local, QStringLiteral("all.bin"), FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(readFile(remote_ + "/all.bin"), all);
  const QString back = path(QStringLiteral("local/back.bin"));
  ASSERT_TRUE(FtpGetFile(c, QStringLiteral("all.bin"), back, false, 0, FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(readFile(back), all);
}

TEST_F(FtpSession, ActiveModeTransfersToo) {
  // Flags of 0 instead of INTERNET_FLAG_PASSIVE give active mode, where the data connection is
  // made the other way round.
  const HINTERNET c = InternetConnect(session_, server_->host(), server_->port(), QStringLiteral("user"),
                                      QStringLiteral("secret"), INTERNET_SERVICE_FTP, 0, 0);
  ASSERT_NE(c, 0u) << GetLastError();
  EXPECT_EQ(listCurrent(c).size(), 7u);
  const QString local = path(QStringLiteral("local/a.txt"));
  ASSERT_TRUE(FtpGetFile(c, QStringLiteral("a.txt"), local, false, 0, FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(readFile(local), "alpha\n");
  ASSERT_TRUE(FtpPutFile(c, local, QStringLiteral("copy.txt"), FTP_TRANSFER_TYPE_BINARY, 0));
  EXPECT_EQ(readFile(remote_ + "/copy.txt"), "alpha\n");
}

TEST_F(FtpSession, OneConnectionServesManyOperations) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u);
  const QString local = path(QStringLiteral("local/a.txt"));
  // Ten rounds alternate between two folders. The absolute name "/a.txt" has to work from either
  // one.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(FtpSetCurrentDirectory(c, i % 2 ? QStringLiteral("/sub dir") : QStringLiteral("/")));
    ASSERT_FALSE(listCurrent(c).empty());
    ASSERT_TRUE(FtpGetFile(c, QStringLiteral("/a.txt"), local, false, 0, 2, 0));
  }
  EXPECT_FALSE(FtpSetCurrentDirectory(c, QStringLiteral("/no such")));  // a refusal keeps it too
  ASSERT_TRUE(FtpSetCurrentDirectory(c, QStringLiteral("/")));
  // A single "logged in" line shows that every call, including the refused one, reused the one
  // logged-on connection.
  EXPECT_EQ(server_->logCount("logged in"), 1);
}

TEST_F(FtpSession, ServerGoneGivesAClearErrorAndNoStaleReply) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u);
  EXPECT_FALSE(FtpSetCurrentDirectory(c, QStringLiteral("/no such")));
  // The ASSERT makes sure a 550 reply is on record before the server stops. The check after the
  // failed call shows that this stale reply was cleared and not reported again.
  ASSERT_EQ(lastResponse().code, 550u);
  server_->stop();
  EXPECT_FALSE(FtpSetCurrentDirectory(c, QStringLiteral("/sub dir")));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);
  const Response r = lastResponse();
  EXPECT_EQ(r.code, 0u);
  EXPECT_EQ(r.text, "");
  // The current folder is still answered without the server and keeps the last successful change,
  // "/".
  EXPECT_EQ(currentFolder(c), "/");
  FindData data;
  EXPECT_EQ(FtpFindFirstFile(c, QStringLiteral("*.*"), data, 0, 0), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_CANNOT_CONNECT);
}

TEST_F(FtpSession, SilentServerTimesOut) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u);
  // A short receive timeout, so that the paused server makes the call fail quickly.
  ASSERT_TRUE(InternetSetOption(c, INTERNET_OPTION_RECEIVE_TIMEOUT, 1000));
  server_->pause();
  EXPECT_FALSE(FtpSetCurrentDirectory(c, QStringLiteral("/sub dir")));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_TIMEOUT);
  // A timed-out call leaves no reply code behind.
  EXPECT_EQ(lastResponse().code, 0u);
  server_->resume();
  // The next call starts over on a fresh connection.
  EXPECT_TRUE(FtpSetCurrentDirectory(c, QStringLiteral("/sub dir"))) << GetLastError();
}

TEST_F(FtpSession, ConnectRefusals) {
  // Listening on port 0 takes a free port. The probe closes at the end of the block, so nobody
  // listens on that port in the first row.
  quint16 closedPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    closedPort = probe.serverPort();
  }
  struct Row {
    const char* label;
    QString server;
    std::uint16_t port;
    std::uint32_t service;
    std::uint32_t error;
  };
  // A URL given as the server name is looked up as a host name and fails to resolve. A service
  // value other than FTP is rejected as a bad parameter.
  const Row rows[] = {
      {"nobody listening", QStringLiteral("127.0.0.1"), closedPort, INTERNET_SERVICE_FTP, ERROR_INTERNET_CANNOT_CONNECT},
      {"a URL for a name", QStringLiteral("ftp://127.0.0.1"), server_->port(), INTERNET_SERVICE_FTP,
       ERROR_INTERNET_NAME_NOT_RESOLVED},
      {"unknown name", QStringLiteral("no-such-host.invalid"), 21, INTERNET_SERVICE_FTP,
       ERROR_INTERNET_NAME_NOT_RESOLVED},
      {"empty name", QString(), 21, INTERNET_SERVICE_FTP, ERROR_INTERNET_NAME_NOT_RESOLVED},
      {"not FTP", QStringLiteral("127.0.0.1"), server_->port(), 3, ERROR_INVALID_PARAMETER},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(InternetConnect(session_, row.server, row.port, "user", "secret", row.service, 0, 0), 0u);
    EXPECT_EQ(GetLastError(), row.error);
    // None of these refusals leaves a reply code.
    EXPECT_EQ(lastResponse().code, 0u);
  }
}

TEST_F(FtpSession, HandlesOfTheWrongKind) {
  const HINTERNET c = connect();
  ASSERT_NE(c, 0u);
  FindData data;
  // A session handle given to an FTP call, and a connection handle given to a find-next call, are
  // each the wrong kind of handle.
  EXPECT_FALSE(FtpSetCurrentDirectory(session_, QStringLiteral("/")));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  EXPECT_FALSE(InternetFindNextFile(c, data));
  EXPECT_EQ(GetLastError(), ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  EXPECT_FALSE(FtpSetCurrentDirectory(0xBAD, QStringLiteral("/")));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // A folder name that would end the command early is refused before it is sent.
  EXPECT_FALSE(FtpSetCurrentDirectory(c, QStringLiteral("x\r\nDELE a.txt")));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
  EXPECT_TRUE(QFile::exists(remote_ + "/a.txt"));
  // Closing the session closes its connections.
  EXPECT_TRUE(InternetCloseHandle(session_));
  session_ = 0;
  EXPECT_FALSE(FtpSetCurrentDirectory(c, QStringLiteral("/")));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(InternetCloseHandle(c));
}

TEST_F(FtpSession, ResponseBufferTooSmallGivesTheSize) {
  ASSERT_NE(connect(), 0u);
  std::uint32_t code = 0;
  char small[4] = {'x', 'x', 'x', 'x'};
  std::uint32_t length = sizeof small;
  // A buffer that is too small fails with ERROR_INSUFFICIENT_BUFFER. The length is set to a larger
  // size, and the buffer's first byte stays 'x'.
  EXPECT_FALSE(InternetGetLastResponseInfo(code, small, length));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_GT(length, 4u);
  EXPECT_EQ(small[0], 'x');
}

}  // namespace
