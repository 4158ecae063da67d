/*
 * Tests the reg command through regtool::run against registry hives under a temporary root. One
 * table runs add, query and delete in order, with each row relying on the state the earlier rows
 * left. A second table runs against a root made read-only, where queries still answer and every
 * change is refused.
 */
#include <gtest/gtest.h>

#include "platform/registry/Registry.h"
#include "platform/testsupport/ReadOnlyAccess.h"
#include "platform/testsupport/TempRoot.h"
#include "tools/reg/RegCommand.h"

namespace {

class RegCommandTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // Hives are closed at both ends so that no open hive carries over between tests.
    winreg::closeHives();
  }
  void TearDown() override {
    winreg::closeHives();
    TempRootTest::TearDown();
  }
};

TEST_F(RegCommandTest, AddQueryDelete) {
  struct Row {
    QStringList args;
    int exit;
    const char* outHas;
    const char* errHas;
  };
  // The rows depend on their order: the Count query relies on the add two rows above, the second
  // delete fails because the first removed the value, and the last query checks that deleting
  // Tallowby removed InstLoc under it.
  const Row rows[] = {
      {{"add", "HKLM\\Software\\Tallowby\\InstLoc", "/v", "Rolodane", "/d", "/opt/t/Rolodane"}, 0, "completed", ""},
      {{"add", "HKCU\\Software\\T", "/v", "Count", "/t", "REG_DWORD", "/d", "0x10"}, 0, "completed", ""},
      {{"add", "HKCU\\Software\\T", "/v", "Bad", "/t", "REG_DWORD", "/d", "ten"}, 1, "", "Invalid data"},
      {{"add", "HKCU\\Software\\T", "/v", "X", "/t", "REG_NOPE"}, 1, "", "Invalid type"},
      {{"query", "HKEY_LOCAL_MACHINE\\Software\\Tallowby\\InstLoc", "/v", "Rolodane"}, 0, "Rolodane    REG_SZ    /opt/t/Rolodane", ""},
      {{"query", "HKCU\\Software\\T"}, 0, "Count    REG_DWORD    0x10", ""},
      {{"query", "HKCU\\Software\\Nope"}, 1, "", "unable to find"},
      {{"query", "HKXX\\Software"}, 2, "", "Invalid key name"},
      {{"delete", "HKCU\\Software\\T", "/v", "Count", "/f"}, 0, "completed", ""},
      {{"delete", "HKCU\\Software\\T", "/v", "Count", "/f"}, 1, "", "unable to find"},
      {{"delete", "HKLM\\Software\\Tallowby", "/f"}, 0, "completed", ""},
      {{"query", "HKLM\\Software\\Tallowby\\InstLoc"}, 1, "", "unable to find"},
      {{"bogus", "HKLM"}, 2, "", "usage"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.join(' ').toStdString());
    const regtool::Result r = regtool::run(row.args);
    EXPECT_EQ(row.exit, r.exitCode);
    // An empty expected text matches any output, because contains("") is true.
    EXPECT_TRUE(r.out.contains(row.outHas)) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(row.errHas)) << r.err.toStdString();
  }
}

// A root that cannot be written: queries answer what is stored, changes are refused as such.
TEST_F(RegCommandTest, ReadOnlyRootIsReadAndRefusesChanges) {
  // The value is written while the root is still writable, and the hives are closed before the
  // permissions change so no hive opened for writing stays open.
  ASSERT_EQ(0, regtool::run({"add", "HKLM\\Software\\Tallowby\\InstLoc", "/v", "Rolodane", "/d", "/opt/t/Rolodane"}).exitCode);
  winreg::closeHives();
  testsupport::setWritable(root(), false);
  struct Row {
    QStringList args;
    int exit;
    const char* outHas;
    const char* errHas;
  };
  const Row rows[] = {
      {{"query", "HKLM\\Software\\Tallowby\\InstLoc", "/v", "Rolodane"}, 0, "Rolodane    REG_SZ    /opt/t/Rolodane", ""},
      {{"add", "HKLM\\Software\\Tallowby\\InstLoc", "/v", "Rolodane", "/d", "/elsewhere"}, 1, "", "Access is denied."},
      {{"add", "HKCU\\Software\\New", "/v", "X", "/d", "1"}, 1, "", "Access is denied."},
      {{"delete", "HKLM\\Software\\Tallowby", "/f"}, 1, "", "Access is denied."},
      {{"query", "HKLM\\Software\\Tallowby\\InstLoc", "/v", "Rolodane"}, 0, "/opt/t/Rolodane", ""},
  };
  {
    testsupport::HeldToFileModes held;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.args.join(' ').toStdString());
      const regtool::Result r = regtool::run(row.args);
      EXPECT_EQ(row.exit, r.exitCode);
      EXPECT_TRUE(r.out.contains(row.outHas)) << r.out.toStdString();
      EXPECT_TRUE(r.err.contains(row.errHas)) << r.err.toStdString();
    }
    // Closed inside the scope, before held goes away.
    winreg::closeHives();
  }
  // Makes the root writable again before TearDown runs.
  testsupport::setWritable(root(), true);
}

}  // namespace
