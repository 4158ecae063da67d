// Handles that outlive their key, data queries after a size query, and emptying a key in place:
// the answers pinned case by case.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QProcess>
#include <functional>

#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"

using namespace winreg;

namespace {

constexpr uint32_t kSentinel = 0xDEADBEEF;

// SetUp and TearDown close the hives around the base fixture's own setup and teardown, so no open
// hive spans two tests.
class RegistryHandleTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    closeHives();
  }
  void TearDown() override {
    closeHives();
    TempRootTest::TearDown();
  }

  // Writes a REG_SZ value whose bytes already hold the terminator, so QByteArray("x", 2) stores
  // 'x' and a NUL with size 2. The result code is passed back unchanged.
  static long set(HKEY k, const QString& name, const QByteArray& textWithTerminator) {
    return RegSetValueEx(k, name, REG_SZ, reinterpret_cast<const uint8_t*>(textWithTerminator.constData()),
                         static_cast<uint32_t>(textWithTerminator.size()));
  }
  // Opens or creates the key under HKEY_CURRENT_USER with full access. A failure is only an
  // EXPECT, so the test goes on with k still 0.
  static HKEY create(const QString& path) {
    HKEY k = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, &k, nullptr)) << path.toStdString();
    return k;
  }
  // The key is opened for query and closed at once. Only ERROR_SUCCESS counts, so any other error
  // reads as absent.
  static bool exists(const QString& path) {
    HKEY k = 0;
    const long rc = RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &k);
    if (rc == ERROR_SUCCESS) RegCloseKey(k);
    return rc == ERROR_SUCCESS;
  }
  // Returns the sub-key count or the value count. Both start as kSentinel, which is returned when
  // the key cannot be opened, so a missing key fails a comparison with 0 or 1 instead of passing
  // it.
  static uint32_t count(const QString& path, bool subKeys) {
    HKEY k = 0;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_QUERY_VALUE, &k) != ERROR_SUCCESS) return kSentinel;
    uint32_t keys = kSentinel, values = kSentinel;
    RegQueryInfoKey(k, &keys, nullptr, &values, nullptr, nullptr);
    RegCloseKey(k);
    return subKeys ? keys : values;
  }
};

// A key deleted behind an open handle: every call through the handle answers that the key was
// deleted, whatever was made since, and nothing reaches the other keys.
TEST_F(RegistryHandleTest, HandleOfDeletedKeyAnswersKeyDeleted) {
  // One operation made through the doomed handle, with the result code it returns.
  struct Call {
    const char* name;
    std::function<long(HKEY)> call;
  };
  const Call calls[] = {
      {"set a value", [](HKEY k) { return set(k, "v", QByteArray("x", 2)); }},
      {"query a value",
       [](HKEY k) {
         // The size starts as kSentinel. With no data buffer this is a size query only.
         uint32_t size = kSentinel;
         return RegQueryValueEx(k, "v", nullptr, nullptr, &size);
       }},
      {"delete a value", [](HKEY k) { return RegDeleteValue(k, "v"); }},
      {"enumerate values",
       [](HKEY k) {
         QString name;
         uint32_t length = 64;
         return RegEnumValue(k, 0, &name, &length, nullptr, nullptr, nullptr);
       }},
      {"enumerate keys",
       [](HKEY k) {
         QString name;
         return RegEnumKey(k, 0, &name, 64);
       }},
      {"query key information", [](HKEY k) { return RegQueryInfoKey(k, nullptr, nullptr, nullptr, nullptr, nullptr); }},
      {"open a sub-key",
       [](HKEY k) {
         // The out-handle starts as kSentinel so the check below can see that a refused open
         // leaves it unwritten.
         HKEY sub = kSentinel;
         const long rc = RegOpenKeyEx(k, "Child", 0, KEY_QUERY_VALUE, &sub);
         EXPECT_EQ(kSentinel, sub);
         return rc;
       }},
      {"create a sub-key",
       [](HKEY k) {
         HKEY sub = kSentinel;
         const long rc = RegCreateKeyEx(k, "Child", KEY_ALL_ACCESS, &sub, nullptr);
         EXPECT_EQ(kSentinel, sub);
         return rc;
       }},
      {"open itself", [](HKEY k) {
         HKEY same = kSentinel;
         // An empty sub-path opens the handle's own key again.
         return RegOpenKeyEx(k, "", 0, KEY_QUERY_VALUE, &same);
       }},
      {"delete a sub-key", [](HKEY k) { return RegDeleteKey(k, "Child"); }},
      {"empty it", [](HKEY k) { return RegDeleteTree(k, ""); }},
  };
  struct Since {
    const char* name;
    const char* made;  // made after the deletion, in the hive the handle points into
  };
  // These rows catch a handle that finds its key again by path. The second and third rows recreate
  // a key at the very path the deleted handle named.
  const Since sinces[] = {
      {"an unrelated key was made", "Software\\Test\\Newcomer"},
      {"a key of the same name was made", "Software\\Test\\Doomed"},
      {"a key of the same name and child was made", "Software\\Test\\Doomed\\Child"},
  };
  // There are 3 rows times 11 calls, 33 rounds in all, and each builds its keys from scratch.
  for (const Since& since : sinces) {
    for (const Call& c : calls) {
      SCOPED_TRACE(std::string(since.name) + ", then " + c.name);
      // Doomed is opened, then all of Software\Test is deleted through the root while the handle
      // stays open.
      HKEY doomed = create("Software\\Test\\Doomed");
      ASSERT_EQ(ERROR_SUCCESS, RegDeleteTree(HKEY_CURRENT_USER, "Software\\Test"));
      // The key made since gets exactly one value, "kept", so the counts below show whether the
      // call reached it.
      HKEY made = create(since.made);
      ASSERT_EQ(ERROR_SUCCESS, set(made, "kept", QByteArray("1", 2)));

      EXPECT_EQ(ERROR_KEY_DELETED, c.call(doomed));
      // For example, "create a sub-key" must not put Child under a recreated Doomed, and "delete a
      // value" or "empty it" must not remove "kept" from it.
      EXPECT_EQ(1u, count(since.made, false)) << "the key made since is left alone";
      EXPECT_EQ(0u, count(since.made, true));
      // Child exists only in the row that made it. The call neither created it in the other rows
      // nor deleted it in that one.
      EXPECT_EQ(QString(since.made).endsWith("Child"), exists("Software\\Test\\Doomed\\Child"));
      // Doomed exists only where the row recreated it. In the Newcomer row no call brings it back.
      EXPECT_EQ(QString(since.made) != "Software\\Test\\Newcomer", exists("Software\\Test\\Doomed"))
          << "a deleted key does not come back";
      // Closing the handle of a deleted key still succeeds.
      EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(doomed));
      RegCloseKey(made);
      // Removes everything so the next round starts without Software\Test.
      ASSERT_EQ(ERROR_SUCCESS, RegDeleteTree(HKEY_CURRENT_USER, "Software\\Test"));
    }
  }
}

// A size query, then a write by another handle or process, then the data query: the data query
// answers what is stored now.
TEST_F(RegistryHandleTest, DataQueryReadsWhatIsStoredNow) {
  struct Row {
    const char* name;
    std::function<void()> change;
    long rc;             // of the data query with a buffer of the size first answered
    uint32_t size;       // answered
    QByteArray data;     // in the buffer on success
  };
  // This is the same path the writer process uses for ID "0", so the process row writes v0 in this
  // very key.
  const QString section = QStringLiteral("Software\\Stress\\Writer0");
  // Returns a change that opens its own handle, writes v0 and closes it, leaving k untouched.
  auto writeByHandle = [section](const QByteArray& text) {
    return [section, text] {
      HKEY other = create(section);
      EXPECT_EQ(ERROR_SUCCESS, set(other, "v0", text));
      RegCloseKey(other);
    };
  };
  // The size first answered is 5, for "1234" and its NUL. Growth to 14 makes that buffer too
  // small, so the query gives ERROR_MORE_DATA and reports 14. A deleted value gives
  // ERROR_FILE_NOT_FOUND and size stays 5. The process row stores "0" with its NUL, which is 2
  // bytes.
  const Row rows[] = {
      {"grown by another handle", writeByHandle(QByteArray("a longer text", 14)), ERROR_MORE_DATA, 14, {}},
      {"shrunk by another handle", writeByHandle(QByteArray("", 1)), ERROR_SUCCESS, 1, QByteArray("", 1)},
      {"same size, other text", writeByHandle(QByteArray("9876", 5)), ERROR_SUCCESS, 5, QByteArray("9876", 5)},
      {"deleted by another handle",
       [section] {
         HKEY other = create(section);
         EXPECT_EQ(ERROR_SUCCESS, RegDeleteValue(other, "v0"));
         RegCloseKey(other);
       },
       ERROR_FILE_NOT_FOUND, 5, {}},
      // The writer process stores "0" as v0.
      {"written by another process",
       [] {
         QProcess p;
         // Arguments "0" and "1" make the writer store one value, v0 = "0", under Writer0.
         p.start(QStringLiteral(REGISTRY_WRITER), {"0", "1"});
         ASSERT_TRUE(p.waitForFinished(30000));
         ASSERT_EQ(0, p.exitCode());
       },
       ERROR_SUCCESS, 2, QByteArray("0", 2)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row resets v0 to "1234", so no row depends on the one before it.
    HKEY k = create(section);
    ASSERT_EQ(ERROR_SUCCESS, set(k, "v0", QByteArray("1234", 5)));
    uint32_t size = 0, type = kSentinel;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(k, "v0", &type, nullptr, &size));
    ASSERT_EQ(5u, size);
    row.change();
    // The buffer is filled with '#' so a failed query can be seen to leave it unwritten.
    QByteArray buffer(static_cast<qsizetype>(size), '#');
    EXPECT_EQ(row.rc, RegQueryValueEx(k, "v0", &type, reinterpret_cast<uint8_t*>(buffer.data()), &size));
    EXPECT_EQ(row.size, size);
    if (row.rc == ERROR_SUCCESS) {
      // Only the first size bytes count. After a shrink the buffer still holds 5 bytes but size is
      // 1.
      EXPECT_EQ(row.data, buffer.left(size));
    } else {
      EXPECT_EQ(QByteArray(5, '#'), buffer) << "a failed query leaves the buffer alone";
    }
    RegCloseKey(k);
  }
}

// Deleting the tree below a handle: with a sub-path that key goes, with none the key is emptied and
// stays, and its handle goes on working.
TEST_F(RegistryHandleTest, DeleteTreeBelowAHandle) {
  struct Row {
    const char* name;
    const char* subKey;
    bool throughRoot;  // RegDeleteTree(HKEY_CURRENT_USER, subKey) instead of through the handle
    long rc;
    bool keyStays;
    uint32_t valuesLeft, subKeysLeft;
  };
  // The tree holds values one and two and sub-keys A (with A\Deep) and B. Deleting "A" takes A and
  // Deep and leaves 2 values and 1 sub-key (B). "Missing" fails and leaves 2 values and 2
  // sub-keys. An empty sub-path through the handle leaves 0 and 0.
  const Row rows[] = {
      {"empty sub-path empties the key", "", false, ERROR_SUCCESS, true, 0, 0},
      {"a sub-key goes with its own keys", "A", false, ERROR_SUCCESS, true, 2, 1},
      {"a missing sub-key", "Missing", false, ERROR_FILE_NOT_FOUND, true, 2, 2},
      {"the key by its path", "Software\\Test\\Tree", true, ERROR_SUCCESS, false, 0, 0},
      // A predefined root is never emptied in one call.
      {"a root", "", true, ERROR_ACCESS_DENIED, true, 2, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The key is recreated each round, because the cleanup at the end of the round deletes it.
    HKEY tree = create("Software\\Test\\Tree");
    ASSERT_EQ(ERROR_SUCCESS, set(tree, "one", QByteArray("1", 2)));
    ASSERT_EQ(ERROR_SUCCESS, set(tree, "two", QByteArray("2", 2)));
    // Deep gives A a sub-key of its own, so deleting "A" must remove a nested key too.
    for (const char* below : {"Software\\Test\\Tree\\A\\Deep", "Software\\Test\\Tree\\B"}) {
      HKEY k = create(below);
      ASSERT_EQ(ERROR_SUCCESS, set(k, "v", QByteArray("x", 2)));
      RegCloseKey(k);
    }
    // Siblings whose names begin like the key's, or sort just after it, are never touched.
    for (const char* sibling : {"Software\\Test\\Tree2", "Software\\Test\\Tree]", "Software\\Test\\Tre"}) {
      HKEY k = create(sibling);
      ASSERT_EQ(ERROR_SUCCESS, set(k, "v", QByteArray("x", 2)));
      RegCloseKey(k);
    }

    // The call goes through the root with a full path or through the tree handle with a relative
    // one, as the row says.
    EXPECT_EQ(row.rc, RegDeleteTree(row.throughRoot ? HKEY_CURRENT_USER : tree, row.subKey));
    EXPECT_EQ(row.keyStays, exists("Software\\Test\\Tree"));
    if (row.keyStays) {
      EXPECT_EQ(row.valuesLeft, count("Software\\Test\\Tree", false));
      EXPECT_EQ(row.subKeysLeft, count("Software\\Test\\Tree", true));
      EXPECT_EQ(ERROR_SUCCESS, set(tree, "after", QByteArray("3", 2))) << "the handle still works";
    } else {
      EXPECT_EQ(ERROR_KEY_DELETED, set(tree, "after", QByteArray("3", 2)));
    }
    for (const char* sibling : {"Software\\Test\\Tree2", "Software\\Test\\Tree]", "Software\\Test\\Tre"})
      EXPECT_EQ(1u, count(sibling, false)) << sibling;
    RegCloseKey(tree);
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteTree(HKEY_CURRENT_USER, "Software\\Test"));
  }
}

// A hive written before key ids were kept unique is brought up to date when opened: its keys and
// values stay, and a deleted key's id is not handed out again.
TEST_F(RegistryHandleTest, EarlierHiveKeepsItsKeysAndStopsReusingIds) {
  // The hive file is built directly with SQLite before the registry first opens it, because SetUp
  // closed the hives.
  QDir().mkpath(root() + "/registry");
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open((root() + "/registry/user.db").toUtf8().constData(), &db));
  // In SQLite, an INTEGER PRIMARY KEY without AUTOINCREMENT takes the largest id plus one, so
  // deleting the row with the highest id lets that id come back. Old has id 2, the highest. The
  // value is type 1, REG_SZ, with data "yes" and a NUL.
  ASSERT_EQ(SQLITE_OK,
            sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL;"
                         "CREATE TABLE keys(id INTEGER PRIMARY KEY, parent INTEGER NOT NULL, name TEXT NOT NULL,"
                         " path TEXT NOT NULL UNIQUE);"
                         "CREATE INDEX keys_by_parent ON keys(parent, path);"
                         "CREATE TABLE vals(id INTEGER PRIMARY KEY, key INTEGER NOT NULL, name TEXT NOT NULL,"
                         " fold TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, UNIQUE(key, fold));"
                         "INSERT INTO keys VALUES(1, 0, 'Software', 'software');"
                         "INSERT INTO keys VALUES(2, 1, 'Old', 'software\\old');"
                         "INSERT INTO vals VALUES(1, 2, 'Kept', 'kept', 1, CAST('yes' || char(0) AS BLOB));",
                         nullptr, nullptr, nullptr));
  // The file is closed so the registry is its only user.
  sqlite3_close(db);

  // The key and value written in the old layout read back through the registry.
  EXPECT_EQ("yes", readString(HKEY_CURRENT_USER, "Software\\Old", "Kept"));
  // Old holds id 2 and its handle stays open. If ids were reused, Newer, made right after the
  // delete, would take id 2 and the stale handle would reach it.
  HKEY old = create("Software\\Old");
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteTree(HKEY_CURRENT_USER, "Software\\Old"));
  HKEY newer = create("Software\\Newer");
  EXPECT_EQ(ERROR_KEY_DELETED, set(old, "v", QByteArray("x", 2)));
  // Newer has no values, so the write through the stale handle landed nowhere.
  EXPECT_EQ(0u, count("Software\\Newer", false));
  RegCloseKey(old);
  RegCloseKey(newer);
}

}  // namespace
