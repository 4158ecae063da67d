#include "programs/shelvright/FileCopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/com/Error.h"
#include "platform/shell/VbError.h"

namespace shelvright {

namespace {

[[noreturn]] void raise(int32_t number) {
  QString text;
  switch (number) {
    case fso::kFileNotFound: text = QStringLiteral("File not found"); break;
    case fso::kFileAlreadyExists: text = QStringLiteral("File already exists"); break;
    case fso::kPermissionDenied: text = QStringLiteral("Permission denied"); break;
    default: text = QStringLiteral("Path not found"); break;
  }
  throw com::Error(number, shell::errorSource(), text);
}

}  // namespace

void CopyFile(const QString& source, const QString& destination, bool overwrite) {
  const QFileInfo from(source);
  if (!from.absoluteDir().exists()) raise(fso::kPathNotFound);
  if (!from.exists() || from.isDir()) raise(fso::kFileNotFound);
  const QFileInfo to(destination);
  if (!to.absoluteDir().exists()) raise(fso::kPathNotFound);
  if (to.exists() || to.isSymLink()) {
    if (!overwrite) raise(fso::kFileAlreadyExists);
    if (to.isDir()) raise(fso::kPermissionDenied);
  }

  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) raise(fso::kPermissionDenied);
  QSaveFile out(destination);
  if (!out.open(QIODevice::WriteOnly)) raise(fso::kPermissionDenied);
  char buffer[64 * 1024];
  for (;;) {
    const qint64 got = in.read(buffer, sizeof buffer);
    if (got < 0) raise(fso::kPermissionDenied);
    if (got == 0) break;
    if (out.write(buffer, got) != got) raise(fso::kPermissionDenied);
  }
  out.setPermissions(in.permissions());
  if (!out.commit()) raise(fso::kPermissionDenied);

  QFile copied(destination);
  if (copied.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
    copied.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
}

}  // namespace shelvright
