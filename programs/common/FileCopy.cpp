/*
 * Streams the source into a QSaveFile in 1 MiB chunks. Any failure before commit throws,
 * cancelling the write once it has started, so only a successful commit replaces the target. A
 * source that is not a regular file, including a directory, raises 53, and every other failure
 * raises 70.
 */
#include "programs/common/FileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/com/Error.h"

namespace common {

namespace {
const QString kSource = QStringLiteral("Scripting.FileSystemObject");
}

void CopyFileOver(const QString& from, const QString& to) {
  QFile in(from);
  // This check comes before open, so a missing source is reported as 53 and not as the 70 a failed
  // open would give.
  if (!QFileInfo(from).isFile()) throw com::Error(53, kSource, QStringLiteral("File not found"));
  if (!in.open(QIODevice::ReadOnly)) throw com::Error(70, kSource, QStringLiteral("Permission denied"));
  QSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly)) throw com::Error(70, kSource, QStringLiteral("Permission denied"));
  while (!in.atEnd()) {
    const QByteArray chunk = in.read(1 << 20);
    // An empty chunk with no error just goes round to atEnd again; only an empty chunk with an
    // error is a read failure.
    if (chunk.isEmpty() && in.error() != QFile::NoError) {
      out.cancelWriting();
      throw com::Error(70, kSource, QStringLiteral("Permission denied"));
    }
    // A short write also cancels, so no partial copy is committed.
    if (out.write(chunk) != chunk.size()) {
      out.cancelWriting();
      throw com::Error(70, kSource, QStringLiteral("Permission denied"));
    }
  }
  if (!out.commit()) throw com::Error(70, kSource, QStringLiteral("Permission denied"));
}

}  // namespace common
