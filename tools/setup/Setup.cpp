#include "tools/setup/Setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/base/RootFolder.h"
#include "platform/registry/Registry.h"
#include "tools/regsvr32/Registration.h"

namespace setup {
namespace {

const QString kInstLoc = QStringLiteral("Software\\Tallowby\\InstLoc");

// The hive setup writes its entries into (HKEY_LOCAL_MACHINE).
QString machineHive() { return base::registryFolder() + QStringLiteral("/machine.db"); }

QByteArray contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies only when the target differs, through a temporary name so a half copy never stands there.
bool copyIfChanged(const QString& from, const QString& to, Report& report) {
  const QByteArray data = contents(from);
  if (QFileInfo::exists(to) && contents(to) == data) return true;
  const QString part = to + QStringLiteral(".part");
  QFile::remove(part);
  QFile out(part);
  if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.flush()) {
    report.lines << QStringLiteral("cannot copy %1 to %2: %3").arg(from, to, out.errorString());
    out.remove();
    return false;
  }
  out.close();
  out.setPermissions(QFileInfo(from).permissions());
  QFile::remove(to);
  if (!QFile::rename(part, to)) {
    report.lines << QStringLiteral("cannot put %1 in place").arg(to);
    return false;
  }
  report.lines << QStringLiteral("copied %1").arg(QFileInfo(to).fileName());
  return true;
}

bool writeIfChanged(const QString& name, const QString& text, Report& report) {
  if (winreg::readString(winreg::HKEY_LOCAL_MACHINE, kInstLoc, name, QStringLiteral("\x01")) == text) return true;
  if (long rc = winreg::writeString(winreg::HKEY_LOCAL_MACHINE, kInstLoc, name, text)) {
    report.lines << QStringLiteral("cannot write the entry %1 into %2: %3")
                        .arg(name, machineHive(), winreg::resultText(rc));
    return false;
  }
  report.lines << QStringLiteral("entry %1 = %2").arg(name, text);
  return true;
}

// Makes a folder and its parents; on failure names the folder that could not be made, and why.
bool makeFolder(const QString& path, Report& report) {
  namespace fs = std::filesystem;
  fs::path made;
  for (const fs::path& part : fs::path(path.toStdString())) {
    made /= part;
    std::error_code error;
    if (fs::is_directory(made, error)) continue;
    if (!fs::create_directory(made, error) && error) {
      report.lines << QStringLiteral("cannot create the folder %1: %2")
                          .arg(QString::fromStdString(made.string()), QString::fromStdString(error.message()));
      return false;
    }
  }
  return true;
}

// A folder or file setup must write, checked before anything is written so the cause is named.
bool writable(const QString& path, Report& report) {
  if (::access(path.toLocal8Bit().constData(), W_OK) == 0 || errno == ENOENT) return true;
  report.lines << QStringLiteral("cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
  return false;
}

}  // namespace

Report install(const QString& suiteFolder) {
  Report report;
  const QDir suite(suiteFolder);
  // Setup writes only into the root: its folders first, so a root that cannot take them is named once.
  // (The base folders make themselves quietly; what could not be made is named below.)
  const QString registry = base::registryFolder();
  const QString system = base::systemFolder();
  for (const QString& folder : {registry, system}) {
    if (!makeFolder(folder, report)) {
      report.ok = false;
      return report;
    }
  }
  for (const QString& path : {registry, machineHive(), system}) report.ok &= writable(path, report);
  if (!report.ok) return report;

  for (const QString& library : suite.entryList({QStringLiteral("*.ocx")}, QDir::Files, QDir::Name)) {
    const QString target = system + QLatin1Char('/') + library;
    if (!copyIfChanged(suite.filePath(library), target, report)) {
      report.ok = false;
      continue;
    }
    const regsvr32::Outcome outcome = regsvr32::registerLibrary(target, false);
    if (outcome.result != regsvr32::kOk) {
      report.ok = false;
      report.lines << outcome.message;
    }
  }

  QFile list(suite.filePath(QStringLiteral("programs.list")));
  if (list.open(QIODevice::ReadOnly)) {
    for (const QByteArray& raw : list.readAll().split('\n')) {
      const QString line = QString::fromUtf8(raw).trimmed();
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      if (eq <= 0) continue;
      const QString exe = suite.absoluteFilePath(line.mid(eq + 1));
      if (!QFileInfo(exe).isExecutable()) continue;  // not built in this tree
      report.ok &= writeIfChanged(line.left(eq), exe, report);
    }
  } else {
    report.ok = false;
    report.lines << QStringLiteral("the program list %1 cannot be read").arg(list.fileName());
  }

  // The shared folder (help file, dictionary) belongs to the program folder and is laid out by the
  // build; setup only records where it is.
  const QString shared = suite.absoluteFilePath(QStringLiteral("Shared"));
  if (!QFileInfo(shared).isDir()) {
    report.ok = false;
    report.lines << QStringLiteral("the program folder has no shared folder %1").arg(shared);
  }
  report.ok &= writeIfChanged(QStringLiteral("Shared"), shared + QLatin1Char('/'), report);
  return report;
}

}  // namespace setup
