#include "programs/ferrystow/modIO.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cstdio>

namespace ferrystow::modIO {

namespace {
// An archive without entries: the end-of-central-directory record alone.
constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};

// On one file system the finished file is moved into place (no second copy of a large archive),
// with the permissions the replaced file had. False leaves both files as they were.
bool moveInPlace(const QString& source, const QString& destination) {
  const QByteArray from = QFile::encodeName(source);
  const QByteArray to = QFile::encodeName(destination);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  mode_t mode = 0666 & ~mask;
  struct stat existing {};
  if (::lstat(to.constData(), &existing) == 0) {
    // A link or anything but a plain file is left to the copy, which writes what it names.
    if (!S_ISREG(existing.st_mode)) return false;
    mode = existing.st_mode & 07777;
  }
  return ::chmod(from.constData(), mode) == 0 && std::rename(from.constData(), to.constData()) == 0;
}
}  // namespace

QString CreateTempArchive(const QString& folder) {
  if (!QDir().mkpath(folder)) return {};
  // Every number may be tried once; a random start keeps the name pattern's spread.
  const int start = int(QRandomGenerator::global()->bounded(1000));
  for (int i = 0; i < 1000; ++i) {
    const QString path = folder + QStringLiteral("/qzb") + QString::number((start + i) % 1000) + QStringLiteral(".tmp");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (file.exists()) continue;
      return {};
    }
    if (file.write(kEmptyArchive, sizeof kEmptyArchive) != qint64(sizeof kEmptyArchive)) {
      file.remove();
      return {};
    }
    return path;
  }
  return {};
}

bool ReplaceFile(const QString& source, const QString& destination, QString* why) {
  if (moveInPlace(source, destination)) return true;
  QFile in(source);
  QSaveFile out(destination);
  // Without this QSaveFile writes straight into a file it cannot rename over (a read-only folder).
  out.setDirectWriteFallback(false);
  auto failed = [&](const QString& reason) {
    if (why) *why = reason;
    out.cancelWriting();
    return false;
  };
  if (!in.open(QIODevice::ReadOnly)) return failed(in.errorString());
  if (!out.open(QIODevice::WriteOnly)) return failed(out.errorString());
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  for (;;) {
    const qint64 n = in.read(buffer.data(), buffer.size());
    if (n < 0) return failed(in.errorString());
    if (n == 0) break;
    if (out.write(buffer.constData(), n) != n) return failed(out.errorString());
  }
  if (!out.commit()) {
    if (why) *why = out.errorString();
    return false;
  }
  return true;
}

}  // namespace ferrystow::modIO
