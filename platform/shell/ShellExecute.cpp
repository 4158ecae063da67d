/*
 * Opens files, folders and addresses, and starts programs. ShellExecute first checks the verb,
 * then handles explorer, addresses and local paths in that order. Programs are started directly;
 * anything else goes to xdg-open, except in scripted mode, where nothing is opened. Every outcome
 * passes through record, which writes the transcript and, in scripted mode only, keeps the request
 * for tests. Shell passes the window style to the child in an environment variable, which
 * StartupWindowStyle reads once and removes.
 */
#include "platform/shell/ShellExecute.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include "platform/shell/Automation.h"
#include "platform/shell/VbError.h"

namespace shell {
namespace {

// How Shell hands the window style to the program it starts.
constexpr char kWindowStyleVariable[] = "TALLOWBY_WINDOW_STYLE";

QMutex requestsLock;
// Filled only in scripted mode, guarded by requestsLock, and read by recordedShellRequests.
std::vector<ShellRequest> requests;

void record(const ShellRequest& request) {
  // The transcript line is written in every mode.
  writeTranscript(QStringLiteral("shell"), {request.verb, request.file, request.parameters, request.directory,
                                           request.outcome, QString::number(request.result)});
  if (!isScripted()) return;
  QMutexLocker lock(&requestsLock);
  requests.push_back(request);
}

// A file we may start ourselves: executable and really a program, not a document that happens to
// carry the x bit (files on FAT media do).
bool isProgram(const QFileInfo& info) {
  if (!info.isFile() || !info.isExecutable()) return false;
  QFile f(info.filePath());
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(4);
  // Only the first four bytes count: an ELF header or a "#!" line. A shorter file does not match.
  return head == QByteArray("\x7f" "ELF", 4) || head.startsWith("#!");
}

bool isAddress(const QString& file) {
  static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                   QStringLiteral("mailto"), QStringLiteral("file")};
  const qsizetype colon = file.indexOf(u':');
  // colon > 1 rejects a drive letter: in "C:\x" the colon sits at index 1.
  return colon > 1 && schemes.contains(file.left(colon).toLower());
}

QString resolve(const QString& file, const QString& directory) {
  // A relative name is taken from `directory`, or from the current folder when that is empty.
  if (QDir::isAbsolutePath(file)) return QDir::cleanPath(file);
  const QString base = directory.isEmpty() ? QDir::currentPath() : directory;
  return QDir::cleanPath(QDir(base).absoluteFilePath(file));
}

// The folder named by explorer's switches ("/e,/root,DIR", "/select,FILE" or a bare folder).
QString explorerFolder(const QString& parameters) {
  static const QStringList plainSwitches{QStringLiteral("/e"), QStringLiteral("/n"), QStringLiteral("/separate")};
  // "/e,/root,/data" yields "/data", and "/select,/a/b.txt" yields "/a". When several folders are
  // named, the last one wins.
  const QStringList parts = parameters.split(u',');
  QString folder;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString p = parts[i].trimmed();
    if (p.isEmpty() || plainSwitches.contains(p.toLower())) continue;
    if (p.compare(QStringLiteral("/root"), Qt::CaseInsensitive) == 0) {
      if (i + 1 < parts.size()) folder = parts[++i].trimmed();
    } else if (p.compare(QStringLiteral("/select"), Qt::CaseInsensitive) == 0) {
      if (i + 1 < parts.size()) folder = QFileInfo(parts[++i].trimmed()).absolutePath();
    } else {
      folder = p;
    }
  }
  return folder;
}

// Hands a document, folder or address to the desktop.
int openWithDesktop(ShellRequest request, const QString& target) {
  // In scripted mode nothing is opened and the result is always kOk.
  if (isScripted()) {
    request.outcome = QStringLiteral("recorded");
    request.result = se::kOk;
  } else {
    request.outcome = QStringLiteral("opened");
    // Success means only that xdg-open was launched; it says nothing about what it then did.
    request.result = QProcess::startDetached(QStringLiteral("xdg-open"), {target}) ? se::kOk : se::kNoAssociation;
  }
  record(request);
  return request.result;
}

}  // namespace

int ShellExecute(QWidget* /*owner*/, const QString& verb, const QString& file, const QString& parameters,
                 const QString& directory, int /*showCmd*/) {
  ShellRequest request{verb, file, parameters, directory, {}, 0};
  const QString v = verb.trimmed().toLower();
  const bool explore = v == QStringLiteral("explore");
  // An empty verb counts as "open"; any other verb is refused.
  if (!v.isEmpty() && v != QStringLiteral("open") && !explore) {
    request.outcome = QStringLiteral("refused");
    request.result = se::kNoAssociation;
    record(request);
    return request.result;
  }

  // Only the file name is compared, so any folder holding explorer matches.
  if (QFileInfo(file).fileName().compare(QStringLiteral("explorer.exe"), Qt::CaseInsensitive) == 0 ||
      QFileInfo(file).fileName().compare(QStringLiteral("explorer"), Qt::CaseInsensitive) == 0) {
    QString folder = explorerFolder(parameters);
    // With no folder named, explorer opens the home folder.
    folder = folder.isEmpty() ? QDir::homePath() : resolve(folder, directory);
    if (!QFileInfo(folder).isDir()) {
      request.outcome = QStringLiteral("missing");
      request.result = se::kPathNotFound;
      record(request);
      return request.result;
    }
    return openWithDesktop(request, folder);
  }

  if (isAddress(file)) return openWithDesktop(request, file);

  QString path = resolve(file, directory);
  // The PATH is searched only for a bare name that does not exist relative to `directory`.
  if (!QFileInfo::exists(path) && !file.contains(u'/')) {
    const QString onPath = QStandardPaths::findExecutable(file);
    if (!onPath.isEmpty()) path = onPath;
  }
  const QFileInfo info(path);
  if (!info.exists()) {
    request.outcome = QStringLiteral("missing");
    request.result = se::kFileNotFound;
    record(request);
    return request.result;
  }
  // With "explore", even a program is handed to the desktop instead of being run.
  if (isProgram(info) && !explore) {
    // Without a directory, the program runs in its own folder.
    const QString workDir = directory.isEmpty() ? info.absolutePath() : directory;
    const bool started = QProcess::startDetached(path, QProcess::splitCommand(parameters), workDir);
    request.outcome = started ? QStringLiteral("started") : QStringLiteral("failed");
    request.result = started ? se::kOk : se::kAccessDenied;
    record(request);
    return request.result;
  }
  return openWithDesktop(request, path);
}

int64_t Shell(const QString& pathName, int windowStyle) {
  const QString trimmed = pathName.trimmed();
  QString program;
  QStringList arguments;
  // A path with blanks and no arguments is taken whole before it is split.
  if (QFileInfo::exists(trimmed)) {
    program = trimmed;
  } else {
    arguments = QProcess::splitCommand(trimmed);
    if (!arguments.isEmpty()) program = arguments.takeFirst();
  }
  // As in ShellExecute, the PATH is searched only for a bare name.
  if (!program.isEmpty() && !program.contains(u'/') && !QFileInfo::exists(program)) {
    const QString onPath = QStandardPaths::findExecutable(program);
    if (!onPath.isEmpty()) program = onPath;
  }
  const QFileInfo info(program);
  if (program.isEmpty() || !info.exists())
    throw VbError(vberr::kFileNotFound, errorSource(), QStringLiteral("File not found"));
  qint64 pid = 0;
  QProcess process;
  process.setProgram(info.absoluteFilePath());
  process.setArguments(arguments);
  process.setWorkingDirectory(QDir::currentPath());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QLatin1String(kWindowStyleVariable), QString::number(windowStyle));
  process.setProcessEnvironment(environment);
  // An existing file that is not a program is never started, and ends in the error below.
  const bool started = isProgram(info) && process.startDetached(&pid);
  // Recorded before any throw, so a failed start still shows in the transcript.
  record(ShellRequest{QStringLiteral("Shell"), info.absoluteFilePath(), arguments.join(u' '), QDir::currentPath(),
                      started ? QStringLiteral("started") : QStringLiteral("failed"), started ? int(pid) : 0});
  if (!started)
    throw VbError(vberr::kInvalidProcedureCall, errorSource(), QStringLiteral("Invalid procedure call or argument"));
  return pid;
}

int StartupWindowStyle() {
  // Read once and removed, so that what this program starts does not inherit it.
  static const int style = [] {
    bool ok = false;
    const int value = qEnvironmentVariable(kWindowStyleVariable).toInt(&ok);
    qunsetenv(kWindowStyleVariable);
    // A missing or non-numeric value gives vbNormalFocus.
    return ok ? value : vbNormalFocus;
  }();
  return style;
}

void ApplyStartupWindowStyle(QWidget& window) {
  // Only the first window passed in is affected; later calls return at once.
  static bool applied = false;
  if (applied) return;
  applied = true;
  switch (StartupWindowStyle()) {
    case vbHide:
      window.hide();
      break;
    case vbMinimizedFocus:
    case vbMinimizedNoFocus:
      // Clears the maximized bit so the two states do not combine.
      window.setWindowState((window.windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
      break;
    case vbMaximizedFocus:
      window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
      break;
    default:
      break;
  }
}

std::vector<ShellRequest> recordedShellRequests() {
  QMutexLocker lock(&requestsLock);
  return requests;
}

void clearRecordedShellRequests() {
  QMutexLocker lock(&requestsLock);
  requests.clear();
}

}  // namespace shell
