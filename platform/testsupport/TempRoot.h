#pragma once
// Every test runs against its own root folder: nothing a test does touches the user's files.
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

class TempRootTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The root folder of this test (TALLOWBY_ROOT points here while the test runs).
  QString root() const { return dir_.path(); }
  // A path inside the root; parent folders are created.
  QString path(const QString& relative) const;
  // Writes a file (parents created) and returns its path.
  QString writeFile(const QString& relative, const QByteArray& data) const;

 private:
  QTemporaryDir dir_;
};

// Full path of a built executable or control library in the suite folder.
QString suiteFile(const QString& name);

// Registers control libraries of the suite folder (all *.ocx, or the ones named) into the current
// root, as setup would; false (with the reason in `why`) when one cannot be registered.
bool registerSuiteControls(const QStringList& names = {}, QString* why = nullptr);

// Reads a whole file; empty when missing.
QByteArray readFile(const QString& path);

}  // namespace testsupport
