#include "platform/inet/tests/FtpTestServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace inet::testing {
namespace {

// Bound, in milliseconds, on waiting for a process to start, for a server to report or accept its
// port, and for a killed server to finish.
constexpr int kStartTimeoutMs = 10000;

// pyftpdlib's own command line, with a log line that gives the port the system chose.
const char* const kPyftpdlibScript = R"(
import logging, os, stat, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer
root, user, password = sys.argv[1:4]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
class Handler(FTPHandler):
    pass
Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0.1  # the default 3 s pause after a refused log-in only slows tests
exec(sys.argv[4])
config_logging(level=logging.INFO)
server = FTPServer(("127.0.0.1", 0), Handler)
logging.getLogger("pyftpdlib").info("starting FTP server on 127.0.0.1:%d", server.address[1])
server.serve_forever()
)";

// Reads each numeric /proc entry's stat file and keeps the pids whose parent is `parent`; entries
// that vanish or cannot be opened in the meantime are skipped.
std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> out;
  const QDir proc(QStringLiteral("/proc"));
  for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool isPid = false;
    const pid_t pid = entry.toInt(&isPid);
    if (!isPid) continue;
    QFile stat(proc.filePath(entry + QStringLiteral("/stat")));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    // "pid (name) state ppid ...": the name may hold blanks, so read after the last ')'.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // The tail after ") " starts at the state letter, so fields[1] is the parent pid: for "42 (my
    // srv) S 7 ..." the tail is "S 7 ..." and fields[1] is "7".
    if (fields.size() > 1 && fields[1].toInt() == parent) out.push_back(pid);
  }
  return out;
}

// Depth first: each child's subtree is signalled before its parent, and the child list is read
// before pid itself is signalled; the result of kill is not checked.
void killTree(pid_t pid, int signal) {
  for (pid_t child : childrenOf(pid)) killTree(child, signal);
  ::kill(pid, signal);
}

// Listening on port 0 makes the system assign a free port, which is read back; probe is destroyed
// on return, releasing the port before vsftpd is told to bind it. Returns 0 when listening fails.
std::uint16_t freePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// A failed chown only gives a warning, so the server start goes on.
void ownBy(const QString& path, uid_t uid, gid_t gid) {
  if (::chown(QFile::encodeName(path).constData(), uid, gid) != 0) qWarning("cannot chown %s", qPrintable(path));
}

}  // namespace

// Python for PyftpdlibOptions::python, run by exec in the launcher script after Handler exists and
// before the server is built. It replaces Handler with a subclass whose filesystem writes LIST
// lines in the DOS form, with fixed dates, and that drops MLSD from the commands it accepts.
// Folders print <DIR>; files print their size right-aligned in eight columns.
const char* const FtpTestServer::kDosListing = R"(
class DosFS(AbstractedFS):
    def format_list(self, basedir, listing, ignore_err=True):
        for name in listing:
            st = os.stat(os.path.join(basedir, name))
            if stat.S_ISDIR(st.st_mode):
                line = "12-05-26  10:15AM       <DIR>          %s\r\n" % name
            else:
                line = "05-12-2026  22:15             %8d %s\r\n" % (st.st_size, name)
            yield line.encode("utf8", "surrogateescape")
class DosHandler(Handler):
    abstracted_fs = DosFS
    proto_cmds = {k: v for k, v in Handler.proto_cmds.items() if k != "MLSD"}
Handler = DosHandler
)";

// The count is checked before each send, so the data connection closes at the first send after
// more than 20000 bytes have gone out. sendfile is turned off so that the data goes through the
// overridden send().
const char* const FtpTestServer::kDroppingDataConnection = R"(
class DroppingDTP(DTPHandler):
    def send(self, data):
        if self.tot_bytes_sent > 20000:
            self.close()
            return 0
        return super().send(data)
Handler.dtp_handler = DroppingDTP
Handler.use_sendfile = False
)";

// Stores the QProcess and the log folder in this object, where stop(), log() and the signalling
// methods use them. It only waits for the process to start, not for it to listen; callers wait for
// that. On failure it writes the reason into why when why is given.
bool FtpTestServer::start(const QString& program, const QStringList& arguments, QString* why) {
  process_ = std::make_unique<QProcess>();
  // The log goes to a file: a pipe that nobody reads while a test is busy in a transfer fills up
  // and stalls the server.
  logDir_ = std::make_unique<QTemporaryDir>();
  // With merged channels, setStandardOutputFile sends both stdout and stderr into server.log, the
  // file log() reads.
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setStandardOutputFile(logDir_->filePath(QStringLiteral("server.log")));
  // The server dies with the test process, even when the test crashes.
  process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
  process_->start(program, arguments);
  if (!process_->waitForStarted(kStartTimeoutMs)) {
    if (why) *why = program + QStringLiteral(" did not start: ") + process_->errorString();
    return false;
  }
  return true;
}

// The inline script receives root, user, password and the extra Python as sys.argv[1..4], since
// argv[0] is "-c". Returns null, with the log in why, if the process ends or the deadline passes
// before the port line appears.
std::unique_ptr<FtpTestServer> FtpTestServer::startPyftpdlib(const QString& root, const PyftpdlibOptions& options,
                                                             QString* why) {
  std::unique_ptr<FtpTestServer> server(new FtpTestServer);
  // The system python has pyftpdlib; another python3 earlier on PATH may not.
  if (!server->start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromLatin1(kPyftpdlibScript), QDir(root).absolutePath(),
                      options.user, options.password, options.python},
                     why))
    return nullptr;
  // Static, so the pattern is compiled once; the capture holds the decimal port.
  static const QRegularExpression started(QStringLiteral("starting FTP server on 127\\.0\\.0\\.1:(\\d+)"));
  const QDeadlineTimer deadline(kStartTimeoutMs);
  while (!deadline.hasExpired()) {
    const QRegularExpressionMatch m = started.match(QString::fromUtf8(server->log()));
    if (m.hasMatch()) {
      server->port_ = static_cast<std::uint16_t>(m.captured(1).toUInt());
      return server;
    }
    // A process that has ended will never write the line, so polling stops instead of waiting out
    // the deadline.
    if (server->process_->state() != QProcess::Running) break;
    QThread::msleep(5);  // the log is a file: poll it
  }
  if (why) *why = QStringLiteral("pyftpdlib did not start: ") + QString::fromUtf8(server->log());
  return nullptr;
}

// Prepares root and a new configuration folder, writes vsftpd.conf with a port from freePort(),
// runs /usr/sbin/vsftpd and returns once a TCP connect succeeds. The configuration folder outlives
// the local QTemporaryDir and is deleted by the destructor.
std::unique_ptr<FtpTestServer> FtpTestServer::startVsftpd(const QString& root, const VsftpdOptions& options,
                                                          QString* why) {
  std::unique_ptr<FtpTestServer> server(new FtpTestServer);
  const QString rootPath = QDir(root).absolutePath();
  // vsftpd refuses a writable anonymous root; what lies below it belongs to the ftp user.
  ownBy(rootPath, 0, 0);
  ::chmod(QFile::encodeName(rootPath).constData(), 0755);
  // Every entry below root, hidden ones included, goes to handOver; handOver also recurses, so
  // nested entries are visited more than once.
  QDirIterator it(rootPath, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) handOver(it.next());

  QTemporaryDir config;
  // The folder must remain while vsftpd runs, because the configuration and the empty chroot
  // folder live there; configFolder_ lets the destructor remove it.
  config.setAutoRemove(false);
  server->configFolder_ = config.path();
  QDir(config.path()).mkdir(QStringLiteral("empty"));
  ::chmod(QFile::encodeName(config.path()).constData(), 0755);
  // The port is chosen here, because the configuration must name it before vsftpd starts.
  server->port_ = freePort();
  const QString conf = config.path() + QStringLiteral("/vsftpd.conf");
  QFile file(conf);
  if (!file.open(QIODevice::WriteOnly)) {
    if (why) *why = QStringLiteral("cannot write the vsftpd configuration");
    return nullptr;
  }
  // %1 is the port, %2 the root, %3 the empty folder and %4 the idle timeout. The two-string arg
  // fills %2 and %3 in one pass, so a path that contains "%" text is not substituted again.
  // background=NO keeps vsftpd as the process QProcess tracks.
  file.write(QStringLiteral(
                 "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=%1\nbackground=NO\n"
                 "anonymous_enable=YES\nlocal_enable=NO\nwrite_enable=YES\nanon_upload_enable=YES\n"
                 "anon_mkdir_write_enable=YES\nanon_other_write_enable=YES\nanon_umask=022\n"
                 "anon_root=%2\nallow_writeable_chroot=YES\nsecure_chroot_dir=%3\nseccomp_sandbox=NO\n"
                 "isolate=NO\nisolate_network=NO\nconnect_from_port_20=NO\nxferlog_enable=NO\n"
                 "idle_session_timeout=%4\n")
                 .arg(server->port_)
                 .arg(rootPath, config.path() + QStringLiteral("/empty"))
                 .arg(options.idleSessionTimeoutSeconds)
                 .toUtf8());
  file.close();
  if (!server->start(QStringLiteral("/usr/sbin/vsftpd"), {conf}, why)) return nullptr;
  // vsftpd says nothing when it is ready: wait until it accepts a connection.
  const QDeadlineTimer deadline(kStartTimeoutMs);
  // The loop also ends when vsftpd exits, for example after rejecting its configuration; the log
  // then goes into why. Each attempt waits up to 1 s.
  while (!deadline.hasExpired() && server->process_->state() == QProcess::Running) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, server->port_);
    if (probe.waitForConnected(1000)) return server;
    QThread::msleep(10);  // refused: the listener is not up yet
  }
  if (why) *why = QStringLiteral("vsftpd did not start: ") + QString::fromUtf8(server->log());
  return nullptr;
}

// The ftp account is looked up on each call; if the system has none, the path is silently left as
// it is.
void FtpTestServer::handOver(const QString& path) {
  const passwd* ftp = ::getpwnam("ftp");
  if (!ftp) return;
  ownBy(path, ftp->pw_uid, ftp->pw_gid);
  if (QFileInfo(path).isDir()) {
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) ownBy(it.next(), ftp->pw_uid, ftp->pw_gid);
  }
}

// The process tree is killed before the vsftpd configuration folder is removed; the log folder
// goes with logDir_.
FtpTestServer::~FtpTestServer() {
  stop();
  if (!configFolder_.isEmpty()) QDir(configFolder_).removeRecursively();
}

// Returns early when the server was never started or has already finished, so a second call does
// nothing. Otherwise the server is continued, its whole tree gets SIGKILL, and the method waits up
// to 10 s for QProcess to see it end.
void FtpTestServer::stop() {
  if (!process_ || process_->state() == QProcess::NotRunning) return;
  const pid_t pid = static_cast<pid_t>(process_->processId());
  ::kill(pid, SIGCONT);
  killTree(pid, SIGKILL);
  process_->waitForFinished(kStartTimeoutMs);
}

// Stops the listener and every session process alike; stop() continues the server before killing
// it, so a paused server can still be stopped.
void FtpTestServer::pause() {
  if (process_) killTree(static_cast<pid_t>(process_->processId()), SIGSTOP);
}

void FtpTestServer::resume() {
  if (process_) killTree(static_cast<pid_t>(process_->processId()), SIGCONT);
}

// Only the server's direct children and their subtrees are killed; the listening process stays.
void FtpTestServer::dropSessions() {
  if (!process_) return;
  for (pid_t session : childrenOf(static_cast<pid_t>(process_->processId()))) killTree(session, SIGKILL);
}

// Returns true at once when no server was started; otherwise polls /proc every 20 ms until the
// server has no children.
bool FtpTestServer::waitForNoSessions(int timeoutMs) {
  if (!process_) return true;
  const QDeadlineTimer deadline(timeoutMs);
  while (!childrenOf(static_cast<pid_t>(process_->processId())).empty()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(20);  // session processes give no signal when they end
  }
  return true;
}

// Rereads the whole file on each call; when there is no log folder or the file cannot be opened,
// the last content read is returned.
QByteArray FtpTestServer::log() {
  if (logDir_) {
    QFile file(logDir_->filePath(QStringLiteral("server.log")));
    if (file.open(QIODevice::ReadOnly)) log_ = file.readAll();
  }
  return log_;
}

// Gives up early once the server has stopped running, since its log can no longer grow.
bool FtpTestServer::waitForLog(const QByteArray& needle, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!log().contains(needle)) {
    if (deadline.hasExpired() || !process_ || process_->state() != QProcess::Running) return false;
    QThread::msleep(5);  // a file gives no signal when it grows
  }
  return true;
}

}  // namespace inet::testing
