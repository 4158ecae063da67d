#include "programs/ferrystow/modIO.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

namespace ferrystow::modIO {

namespace {
// An archive without entries: the end-of-central-directory record alone.
constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};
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
