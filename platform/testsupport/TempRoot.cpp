#include "platform/testsupport/TempRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef TALLOWBY_SUITE_DIR
#define TALLOWBY_SUITE_DIR ""
#endif

namespace testsupport {

void TempRootTest::SetUp() {
  ASSERT_TRUE(dir_.isValid());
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
  if (!f.open(QIODevice::WriteOnly)) return {};
  f.write(data);
  return full;
}

QString suiteFile(const QString& name) {
  return qEnvironmentVariable("TALLOWBY_SUITE_DIR", QStringLiteral(TALLOWBY_SUITE_DIR)) + '/' + name;
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace testsupport
