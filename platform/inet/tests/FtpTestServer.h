#pragma once
// Real FTP servers on 127.0.0.1 for tests, started and stopped by the test process itself:
// pyftpdlib (a user with a password, MLSD) and vsftpd (anonymous, writable, LIST only).
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

namespace inet::testing {

class FtpTestServer {
 public:
  struct PyftpdlibOptions {
    QString user = QStringLiteral("user");
    QString password = QStringLiteral("secret");
    // Python run before the server starts, to change how it answers: it may subclass or change
    // `Handler` (an FTPHandler), `DTPHandler` and `AbstractedFS`, all from pyftpdlib.
    QString python;
  };
  struct VsftpdOptions {
    int idleSessionTimeoutSeconds = 300;  // the server ends an idle session with 421
  };

  // Server kinds for PyftpdlibOptions::python.
  // A Windows-style server: MLSD unknown, LIST in the DOS form ("12-05-26  10:15AM  <DIR>  name").
  static const char* const kDosListing;
  // Sends the first 20000 bytes of a file, then closes the data connection.
  static const char* const kDroppingDataConnection;

  // Serves root (writable) to one user; null with the reason in why when it does not start.
  static std::unique_ptr<FtpTestServer> startPyftpdlib(const QString& root, const PyftpdlibOptions& options,
                                                       QString* why = nullptr);
  static std::unique_ptr<FtpTestServer> startPyftpdlib(const QString& root, QString* why = nullptr) {
    return startPyftpdlib(root, PyftpdlibOptions{}, why);
  }
  // Serves root to anonymous users, writable. vsftpd wants the root owned by root and not
  // writable, and what it may change owned by its own user: see handOver().
  static std::unique_ptr<FtpTestServer> startVsftpd(const QString& root, const VsftpdOptions& options,
                                                    QString* why = nullptr);
  static std::unique_ptr<FtpTestServer> startVsftpd(const QString& root, QString* why = nullptr) {
    return startVsftpd(root, VsftpdOptions{}, why);
  }
  // Gives a file or folder (recursively) to vsftpd's anonymous user, so it may change it.
  static void handOver(const QString& path);

  ~FtpTestServer();
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  QString host() const { return QStringLiteral("127.0.0.1"); }
  std::uint16_t port() const { return port_; }

  // Kills the server and every session process it started; safe to call twice.
  void stop();
  // A stopped-but-listening server: connections are accepted, nothing is answered.
  void pause();
  void resume();
  // vsftpd: ends every open session (each is its own process) and keeps listening, so a client
  // finds its kept connection dropped.
  void dropSessions();
  // vsftpd: waits until no session is open (after an idle timeout); false at the deadline.
  bool waitForNoSessions(int timeoutMs);

  // Everything the server logged so far (pyftpdlib logs each command and log-in).
  QByteArray log();
  int logCount(const QByteArray& needle) { return static_cast<int>(log().count(needle)); }
  // Waits until the log holds needle; false at the deadline.
  bool waitForLog(const QByteArray& needle, int timeoutMs);

 private:
  FtpTestServer() = default;
  bool start(const QString& program, const QStringList& arguments, QString* why);

  std::unique_ptr<QProcess> process_;
  QByteArray log_;
  std::unique_ptr<QTemporaryDir> logDir_;
  std::uint16_t port_ = 0;
  QString configFolder_;
};

}  // namespace inet::testing
