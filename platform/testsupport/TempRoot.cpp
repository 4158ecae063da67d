/*
 * Gives each test its own root folder. SetUp points the root and print-folder environment
 * variables at a temporary directory, and TearDown clears them. The helpers create paths and files
 * inside that directory. `suiteFile` resolves the suite folder from the environment or a
 * build-time default. `registerSuiteControls` loads control libraries and runs each one's
 * DllRegisterServer.
 */
#include "platform/testsupport/TempRoot.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef TALLOWBY_SUITE_DIR
#define TALLOWBY_SUITE_DIR ""
#endif

namespace testsupport {

void TempRootTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
  // These variables are set only between SetUp and TearDown.
  qputenv("TALLOWBY_ROOT", dir_.path().toUtf8());
  qputenv("TALLOWBY_PRINT_DIR", (dir_.path() + "/printed").toUtf8());
}

void TempRootTest::TearDown() {
  qunsetenv("TALLOWBY_ROOT");
  qunsetenv("TALLOWBY_PRINT_DIR");
}

QString TempRootTest::path(const QString& relative) const {
  const QString full = dir_.path() + '/' + relative;
  QDir().mkpath(QFileInfo(full).absolutePath());
  return full;
}

QString TempRootTest::writeFile(const QString& relative, const QByteArray& data) const {
  const QString full = path(relative);
  QFile f(full);
  // An empty path is returned when the file cannot be opened.
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(data);
  return full;
}

QString suiteFile(const QString& name) {
  // The environment variable overrides the build-time default, and with both empty, "x" resolves
  // to "/x".
  return qEnvironmentVariable("TALLOWBY_SUITE_DIR", QStringLiteral(TALLOWBY_SUITE_DIR)) + '/' + name;
}

bool registerSuiteControls(const QStringList& names, QString* why) {
  const QDir suite(suiteFile(QString()));
  // An empty list means every *.ocx file in the suite folder.
  const QStringList libraries = names.isEmpty() ? suite.entryList({QStringLiteral("*.ocx")}, QDir::Files) : names;
  for (const QString& name : libraries) {
    const QString file = suite.absoluteFilePath(name);
    void* library = dlopen(file.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    auto registerServer = library ? reinterpret_cast<long (*)()>(dlsym(library, "DllRegisterServer")) : nullptr;
    // A missing symbol or a nonzero return counts as failure, and the first failure stops the
    // loop.
    if (!registerServer || registerServer() != 0) {
      if (why) *why = QStringLiteral("%1 cannot be registered: %2").arg(file, QString::fromLocal8Bit(library ? "" : dlerror()));
      return false;
    }
  }
  return true;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace testsupport
