#include "programs/shelvright/FileCopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/com/Error.h"
#include "platform/shell/VbError.h"
#include "programs/common/FileCopy.h"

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

  // The bytes go through the suite's safe copy; its errors are given this program's source.
  try {
    common::CopyFileOver(source, destination);
  } catch (const com::Error& e) {
    raise(e.number == fso::kFileNotFound ? fso::kFileNotFound : fso::kPermissionDenied);
  }
  // The time before the mode: a read-only mode would keep the file from being opened for it.
  QFile copied(destination);
  if (copied.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
    copied.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
  copied.close();
  copied.setPermissions(from.permissions());
}

}  // namespace shelvright
