#include "platform/shell/TempFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

#include "platform/base/RootFolder.h"

namespace shell {
namespace {

QString nameFor(const QString& folder, const QString& prefix, unsigned number) {
  return QDir(folder).filePath(prefix.left(3) + QString::number(number & 0xFFFF, 16).toUpper() + QStringLiteral(".tmp"));
}

// Next candidate number: a per-process counter seeded from the pid and clock, so neighbouring
// processes start apart and a deleted file's name is not handed out again by this process.
unsigned nextNumber() {
  static std::atomic<unsigned> counter{
      static_cast<unsigned>(QCoreApplication::applicationPid() * 7919 + QDateTime::currentMSecsSinceEpoch())};
  unsigned n;
  do n = ++counter & 0xFFFF;
  while (n == 0);
  return n;
}

}  // namespace

QString GetTempPath() { return base::tempFolder() + u'/'; }

QString GetTempFileName(const QString& folder, const QString& prefix, unsigned unique) {
  if (unique != 0) return nameFor(folder, prefix, unique);
  if (!QFileInfo(folder).isDir()) return {};
  for (int attempt = 0; attempt < 0xFFFF; ++attempt) {
    const QString path = nameFor(folder, prefix, nextNumber());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return QFileInfo(path).absoluteFilePath();
    if (file.error() != QFileDevice::OpenError || !QFileInfo::exists(path)) return {};  // not a name clash
  }
  return {};
}

}  // namespace shell
