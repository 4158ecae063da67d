// A root that cannot be written: settings are read as they stand, writes are refused as access denied.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/registry/Registry.h"
#include "platform/testsupport/ReadOnlyAccess.h"
#include "platform/testsupport/TempRoot.h"

using namespace winreg;

namespace {

constexpr uint32_t kSentinel = 0xDEADBEEF;

enum class Stored {
  Hive,              // written and closed cleanly
  HiveWithJournal,   // copied while open: the write-ahead log and its index lie beside it
  Nothing,           // the registry folder exists but holds no hive
  NoRegistryFolder,  // not even the registry folder exists
};

struct Row {
  const char* name;
  Stored stored;
  bool folderWritable;  // the registry folder (or the root, when it has none)
};

class RegistryReadOnlyTest : public testsupport::TempRootTest, public ::testing::WithParamInterface<Row> {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    closeHives();
  }
  void TearDown() override {
    closeHives();
    testsupport::setWritable(root(), true);
    TempRootTest::TearDown();
  }

  // Fills the hive of `folder` (a root) with a few settings, as a program run before would have.
  void storeSettings(const QString& folder, bool leaveOpen) {
    qputenv("TALLOWBY_ROOT", folder.toUtf8());
    ASSERT_EQ(ERROR_SUCCESS, writeString(HKEY_CURRENT_USER, "Software\\Tallowby\\Rolodane", "LastFile", "/home/a/c.db"));
    ASSERT_EQ(ERROR_SUCCESS, writeString(HKEY_CURRENT_USER, "Software\\Tallowby\\Rolodane\\Window", "Top", "120"));
    ASSERT_EQ(ERROR_SUCCESS, writeString(HKEY_CLASSES_ROOT, "Reg_Edit.Reg\\CLSID", "", "{1}"));
    if (!leaveOpen) closeHives();
  }
};

TEST_P(RegistryReadOnlyTest, ReadsWhatIsStoredAndRefusesWrites) {
  const Row& row = GetParam();
  const QString ro = root() + "/ro";
  switch (row.stored) {
    case Stored::Hive:
      storeSettings(ro, false);
      break;
    case Stored::HiveWithJournal: {
      const QString live = root() + "/live";
      storeSettings(live, true);
      QDir().mkpath(ro + "/registry");
      for (const QString& f : QDir(live + "/registry").entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(live + "/registry/" + f, ro + "/registry/" + f)) << f.toStdString();
      ASSERT_TRUE(QFile::exists(ro + "/registry/user.db-wal"));
      closeHives();
      break;
    }
    case Stored::Nothing:
      QDir().mkpath(ro + "/registry");
      break;
    case Stored::NoRegistryFolder:
      QDir().mkpath(ro);
      break;
  }
  const bool hasSettings = row.stored == Stored::Hive || row.stored == Stored::HiveWithJournal;
  qputenv("TALLOWBY_ROOT", ro.toUtf8());
  testsupport::setWritable(ro, false);
  if (row.folderWritable) {
    QFile::setPermissions(QFileInfo::exists(ro + "/registry") ? ro + "/registry" : ro,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  const QStringList before = QDir(ro + "/registry").entryList(QDir::Files);
  {
    testsupport::HeldToFileModes held;
    // Reads: what is stored, or missing.
    EXPECT_EQ(hasSettings ? "/home/a/c.db" : "<default>",
              readString(HKEY_CURRENT_USER, "Software\\Tallowby\\Rolodane", "LastFile", "<default>"));
    EXPECT_EQ(hasSettings ? "{1}" : "", readString(HKEY_CLASSES_ROOT, "Reg_Edit.Reg\\CLSID", ""));
    HKEY k = kSentinel;
    const long open = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tallowby\\Rolodane", 0, KEY_QUERY_VALUE, &k);
    EXPECT_EQ(hasSettings ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND, open);
    if (open == ERROR_SUCCESS) {
      QString name;
      uint32_t length = 64, subKeys = 0, values = 0;
      EXPECT_EQ(ERROR_SUCCESS, RegQueryInfoKey(k, &subKeys, nullptr, &values, nullptr, nullptr));
      EXPECT_EQ(1u, subKeys);
      EXPECT_EQ(1u, values);
      EXPECT_EQ(ERROR_SUCCESS, RegEnumValue(k, 0, &name, &length, nullptr, nullptr, nullptr));
      EXPECT_EQ("LastFile", name);
      // Writes through a handle opened for reading: refused, the value stays.
      const QByteArray text("x", 2);
      EXPECT_EQ(ERROR_ACCESS_DENIED,
                RegSetValueEx(k, "LastFile", REG_SZ, reinterpret_cast<const uint8_t*>(text.constData()), 2));
      EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteValue(k, "LastFile"));
      EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteTree(k, ""));
      EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(k, "Window"));
      RegCloseKey(k);
      EXPECT_EQ("/home/a/c.db", readString(HKEY_CURRENT_USER, "Software\\Tallowby\\Rolodane", "LastFile"));
    }
    // Writes that would make something new.
    k = kSentinel;
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\New", KEY_ALL_ACCESS, &k, nullptr));
    EXPECT_EQ(kSentinel, k);
    EXPECT_EQ(ERROR_ACCESS_DENIED, writeString(HKEY_CURRENT_USER, "Software\\Tallowby\\Rolodane", "LastFile", "y"));
    EXPECT_EQ(ERROR_ACCESS_DENIED, writeString(HKEY_LOCAL_MACHINE, "Software\\Tallowby\\InstLoc", "Rolodane", "/x"));
  }
  closeHives();
  // (Where the folder may be written, readers of a write-ahead hive leave its journal files beside it.)
  if (!row.folderWritable) {
    EXPECT_EQ(before.join(' ').toStdString(), QDir(ro + "/registry").entryList(QDir::Files).join(' ').toStdString())
        << "nothing made in the folder";
  }
}

const Row kRows[] = {
    {"HiveAndFolderReadOnly", Stored::Hive, false},
    // The folder could take the journal files, but the hive itself may not be written.
    {"HiveReadOnlyInWritableFolder", Stored::Hive, true},
    // A journal left by a program that was killed is read with the hive.
    {"HiveWithJournalReadOnly", Stored::HiveWithJournal, false},
    {"NoHiveInReadOnlyFolder", Stored::Nothing, false},
    {"NoRegistryFolderInReadOnlyRoot", Stored::NoRegistryFolder, false},
};

INSTANTIATE_TEST_SUITE_P(Roots, RegistryReadOnlyTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
