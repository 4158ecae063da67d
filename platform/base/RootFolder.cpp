/*
 * Works out the root folder from the environment on each call and builds the registry, windows,
 * system and temp paths below it, creating each one when it is asked for.
 */
#include "platform/base/RootFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace base {
namespace {
QString ensured(const QString& path) {
  // The path is returned whether or not mkpath succeeds.
  QDir().mkpath(path);
  return path;
}
}  // namespace

QString rootFolder() {
  const QString fromEnv = qEnvironmentVariable("TALLOWBY_ROOT");
  // cleanPath turns "/tmp/x/" into "/tmp/x".
  if (!fromEnv.isEmpty()) return QDir::cleanPath(fromEnv);
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
  return QDir::cleanPath(data + QStringLiteral("/tallowby"));
}

QString registryFolder() { return ensured(rootFolder() + QStringLiteral("/registry")); }
QString windowsFolder() { return ensured(rootFolder() + QStringLiteral("/windows")); }
QString systemFolder() { return ensured(windowsFolder() + QStringLiteral("/system")); }
QString tempFolder() { return ensured(windowsFolder() + QStringLiteral("/temp")); }

}  // namespace base
