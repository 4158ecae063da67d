#include "tools/setup/Setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/base/RootFolder.h"
#include "platform/registry/Registry.h"
#include "tools/regsvr32/Registration.h"

namespace setup {
namespace {

const QString kInstLoc = QStringLiteral("Software\\Tallowby\\InstLoc");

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
    report.lines << QStringLiteral("cannot write the entry %1: %2").arg(name, winreg::resultText(rc));
    return false;
  }
  report.lines << QStringLiteral("entry %1 = %2").arg(name, text);
  return true;
}

}  // namespace

Report install(const QString& suiteFolder) {
  Report report;
  const QDir suite(suiteFolder);
  const QString system = base::systemFolder();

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

  const QString shared = suite.absoluteFilePath(QStringLiteral("Shared"));
  QDir().mkpath(shared);
  report.ok &= writeIfChanged(QStringLiteral("Shared"), shared + QLatin1Char('/'), report);
  // The suite's help file, which the programs' Help menus open from the shared folder.
  const QString help = suite.filePath(QStringLiteral("zub3help.chm"));
  if (QFileInfo::exists(help)) report.ok &= copyIfChanged(help, shared + QStringLiteral("/zub3help.chm"), report);
  return report;
}

}  // namespace setup
