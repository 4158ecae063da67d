// Result codes and out-parameters of the registry calls, pinned case by case.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/registry/Registry.h"
#include "platform/testsupport/TempRoot.h"

using namespace winreg;

namespace {

// A value the calls never write, so a field still holding it was left alone.
constexpr uint32_t kSentinel = 0xDEADBEEF;

class RegistryTest : public testsupport::TempRootTest {
 protected:
  void SetUp() override {
    TempRootTest::SetUp();
    // Drops hive connections opened under an earlier test's root.
    closeHives();
    // Each test starts from Software\Test in the user hive; creating it also creates Software.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Test", KEY_ALL_ACCESS, &key_, nullptr));
  }
  void TearDown() override {
    RegCloseKey(key_);
    closeHives();
    TempRootTest::TearDown();
  }

  // Text values are stored exactly as passed, so callers hand over the terminator themselves:
  // QByteArray("abc", 4) is a, b, c and a zero.
  long setString(HKEY k, const QString& name, const QByteArray& textWithTerminator, uint32_t type = REG_SZ) {
    return RegSetValueEx(k, name, type, reinterpret_cast<const uint8_t*>(textWithTerminator.constData()),
                         static_cast<uint32_t>(textWithTerminator.size()));
  }

  // Any failure, including a bad path, counts as absent; a success is closed at once so no handle
  // is left in the table.
  bool keyExists(HKEY root, const QString& path) {
    HKEY k = 0;
    const long rc = RegOpenKeyEx(root, path, 0, KEY_QUERY_VALUE, &k);
    if (rc == ERROR_SUCCESS) RegCloseKey(k);
    return rc == ERROR_SUCCESS;
  }

  HKEY key_ = 0;
};

TEST_F(RegistryTest, MissingValueAnswersNotFoundAndLeavesOutParametersAlone) {
  uint32_t type = kSentinel, size = kSentinel;
  uint8_t buffer[4] = {1, 2, 3, 4};
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueEx(key_, "missing", &type, nullptr, &size));
  EXPECT_EQ(kSentinel, type);
  EXPECT_EQ(kSentinel, size);
  // A buffer and its size are also left untouched; the hive's lookup fails before any
  // out-parameter is written.
  size = 4;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueEx(key_, "missing", &type, buffer, &size));
  EXPECT_EQ(4u, size);
  EXPECT_EQ(1, buffer[0]);
}

TEST_F(RegistryTest, SizeQueryAnswersSizeThenDataQueryFillsBuffer) {
  ASSERT_EQ(ERROR_SUCCESS, setString(key_, "Name", QByteArray("abc", 4)));
  uint32_t type = kSentinel, size = 0;
  uint8_t probe = 0x55;
  // A zero-length buffer: more data, and the size with the terminator.
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueEx(key_, "Name", &type, &probe, &size));
  // Four bytes are three characters plus the terminator.
  EXPECT_EQ(4u, size);
  EXPECT_EQ(REG_SZ, type);
  // The buffer stays untouched: the size check answers before any copy.
  EXPECT_EQ(0x55, probe);
  // No buffer at all: success and the size.
  size = kSentinel;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key_, "Name", nullptr, nullptr, &size));
  EXPECT_EQ(4u, size);
  QByteArray data(4, 'x');
  // The size from the previous call is an exact fit.
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key_, "Name", &type, reinterpret_cast<uint8_t*>(data.data()), &size));
  EXPECT_EQ(QByteArray("abc", 4), data) << "a string value keeps its terminator";
  // A buffer but no size is a caller's fault.
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegQueryValueEx(key_, "Name", &type, reinterpret_cast<uint8_t*>(data.data()), nullptr));
}

TEST_F(RegistryTest, DataRoundTripsByteForByte) {
  struct Row {
    const char* name;
    uint32_t type;
    QByteArray data;
  };
  // The rows cover zero bytes inside the data, non-ASCII UTF-8 and empty data, which is sent with
  // size zero.
  const Row rows[] = {
      {"binary", REG_BINARY, QByteArray("\x00\x01\xff\x80", 4)},
      {"dword", REG_DWORD, QByteArray("\x01\x00\x00\x00", 4)},
      {"bigendian", REG_DWORD_BIG_ENDIAN, QByteArray("\x00\x00\x00\x01", 4)},
      {"multi", REG_MULTI_SZ, QByteArray("a\0b\0\0", 5)},
      {"empty", REG_BINARY, QByteArray()},
      {"utf8", REG_SZ, QByteArray("gr\xc3\xbc\xc3\x9f\0", 7)},
      {"none", REG_NONE, QByteArray("\x7f", 1)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key_, row.name, row.type, reinterpret_cast<const uint8_t*>(row.data.constData()),
                                           static_cast<uint32_t>(row.data.size())));
    // Room for 64 bytes; the call writes back the real size, and the buffer is cut to it.
    uint32_t type = kSentinel, size = 64;
    QByteArray back(64, '\0');
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(key_, row.name, &type, reinterpret_cast<uint8_t*>(back.data()), &size));
    back.truncate(size);
    EXPECT_EQ(row.type, type);
    EXPECT_EQ(row.data, back);
  }
}

TEST_F(RegistryTest, OpenOfMissingKeyCreatesNothing) {
  HKEY k = kSentinel;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Test\\Nope\\Deeper", 0, KEY_QUERY_VALUE, &k));
  // A handle is written only after the key is found, so a failed open leaves `k` as it was.
  EXPECT_EQ(kSentinel, k);
  // The parent is missing too: an open creates no intermediate key.
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Test\\Nope"));
}

TEST_F(RegistryTest, KeyPathForms) {
  struct Row {
    const char* why;
    const char* path;
    long open;    // of an existing key "Software\Test\Sub"
    long create;
  };
  HKEY sub = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Test\\Sub", KEY_ALL_ACCESS, &sub, nullptr));
  RegCloseKey(sub);
  const QString longName(256, QLatin1Char('n'));
  const QString longestName(255, QLatin1Char('n'));
  // An empty path gives no names, so the handle's own path is used; parsing drops one trailing
  // backslash.
  const Row rows[] = {
      {"plain", "Software\\Test\\Sub", ERROR_SUCCESS, ERROR_SUCCESS},
      {"other case", "SOFTWARE\\test\\SUB", ERROR_SUCCESS, ERROR_SUCCESS},
      {"trailing backslash", "Software\\Test\\Sub\\", ERROR_SUCCESS, ERROR_SUCCESS},
      {"leading backslash", "\\Software\\Test\\Sub", ERROR_BAD_PATHNAME, ERROR_BAD_PATHNAME},
      {"empty component", "Software\\\\Test", ERROR_BAD_PATHNAME, ERROR_BAD_PATHNAME},
      {"empty path opens the root itself", "", ERROR_SUCCESS, ERROR_SUCCESS},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    HKEY k = kSentinel;
    EXPECT_EQ(row.open, RegOpenKeyEx(HKEY_CURRENT_USER, row.path, 0, KEY_QUERY_VALUE, &k));
    // On failure the out-parameter must keep the sentinel.
    if (row.open == ERROR_SUCCESS) RegCloseKey(k); else EXPECT_EQ(kSentinel, k);
    k = kSentinel;
    EXPECT_EQ(row.create, RegCreateKeyEx(HKEY_CURRENT_USER, row.path, KEY_ALL_ACCESS, &k, nullptr));
    if (row.create == ERROR_SUCCESS) RegCloseKey(k); else EXPECT_EQ(kSentinel, k);
  }
  HKEY k = 0;
  // A 256-character component is over kMaxKeyNameLength and is refused before anything is created;
  // 255 is still allowed.
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\" + longName, KEY_ALL_ACCESS, &k, nullptr));
  // No shortened key is left behind.
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\" + longName.left(255)));
  EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\" + longestName, KEY_ALL_ACCESS, &k, nullptr));
  RegCloseKey(k);
}

TEST_F(RegistryTest, NamesCompareWithoutCaseAndKeepTheirCase) {
  ASSERT_EQ(ERROR_SUCCESS, setString(key_, "MixedCase", QByteArray("1", 2)));
  // Same name in another case: the value is overwritten, not added, so the count stays 1.
  ASSERT_EQ(ERROR_SUCCESS, setString(key_, "MIXEDCASE", QByteArray("2", 2)));  // same value, overwritten
  uint32_t values = 0, maxName = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKey(key_, nullptr, nullptr, &values, &maxName, nullptr));
  EXPECT_EQ(1u, values);
  QString name;
  uint32_t length = 64;
  ASSERT_EQ(ERROR_SUCCESS, RegEnumValue(key_, 0, &name, &length, nullptr, nullptr, nullptr));
  EXPECT_EQ("MixedCase", name);
  // Nine characters, the terminator not counted.
  EXPECT_EQ(9u, length);
  // Path and value name in yet other cases still find it.
  EXPECT_EQ("2", readString(HKEY_CURRENT_USER, "software\\TEST", "mixedcase"));

  HKEY created = 0;
  uint32_t disposition = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\TEST", KEY_ALL_ACCESS, &created, &disposition));
  // A case-insensitive match is an existing key.
  EXPECT_EQ(REG_OPENED_EXISTING_KEY, disposition);
  RegCloseKey(created);
  QString sub;
  HKEY software = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "software", 0, KEY_ENUMERATE_SUB_KEYS, &software));
  ASSERT_EQ(ERROR_SUCCESS, RegEnumKey(software, 0, &sub, 256));
  // Enumeration returns the case used at creation.
  EXPECT_EQ("Test", sub);
  // In this fresh hive, Software has only Test below it.
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKey(software, 1, &sub, 256));
  // Four characters with room for four: the name must be shorter than the room, so
  // ERROR_MORE_DATA.
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumKey(software, 0, &sub, 4)) << "no room for the terminator";
  RegCloseKey(software);
}

TEST_F(RegistryTest, DeleteKeyRules) {
  HKEY k = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Test\\A\\B", KEY_ALL_ACCESS, &k, nullptr));
  ASSERT_EQ(ERROR_SUCCESS, setString(k, "v", QByteArray("x", 2)));
  RegCloseKey(k);
  // RegDeleteKey refuses a key that still has sub-keys.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(HKEY_CURRENT_USER, "Software\\Test\\A")) << "has a sub-key";
  EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\Test\\A\\B"));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(HKEY_CURRENT_USER, "Software\\Test\\A\\B"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKey(HKEY_CURRENT_USER, "Software\\Test\\A\\B"));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(HKEY_CURRENT_USER, "Software\\Test\\A"));
  // An empty path on a predefined root is refused before any lookup.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(HKEY_CURRENT_USER, "")) << "a root is never deleted";

  // A re-created key does not bring back the old values.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Test\\A\\B", KEY_ALL_ACCESS, &k, nullptr));
  uint32_t size = 0;
  // Deleting B removed its values; the new B starts empty.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueEx(k, "v", nullptr, nullptr, &size));
  RegCloseKey(k);
  // With a non-empty path, RegDeleteTree removes A and B; the parent stays.
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteTree(HKEY_CURRENT_USER, "Software\\Test\\A"));
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Test\\A"));
  EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\Test"));
}

TEST_F(RegistryTest, DeleteValueAndEnumeration) {
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValue(key_, "nothing"));
  for (const char* name : {"First", "Second", "A much longer name"})
    ASSERT_EQ(ERROR_SUCCESS, setString(key_, name, QByteArray("v", 2)));
  uint32_t values = 0, maxName = 0, maxData = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKey(key_, nullptr, nullptr, &values, &maxName, &maxData));
  EXPECT_EQ(3u, values);
  // "A much longer name" is 18 characters.
  EXPECT_EQ(18u, maxName);
  // The largest data is "v" plus its terminator.
  EXPECT_EQ(2u, maxData);
  QStringList seen;
  for (uint32_t i = 0;; ++i) {
    QString name;
    // One extra for the terminator; a room equal to the name's length is refused.
    uint32_t length = maxName + 1;
    const long rc = RegEnumValue(key_, i, &name, &length, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(ERROR_SUCCESS, rc);
    seen << name;
  }
  EXPECT_EQ(QStringList({"First", "Second", "A much longer name"}), seen) << "values come in the order written";
  QString name;
  // Room 18 for an 18-character name: ERROR_MORE_DATA.
  uint32_t length = maxName;  // one short: the terminator does not fit
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumValue(key_, 2, &name, &length, nullptr, nullptr, nullptr));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteValue(key_, "SECOND"));
  // The value is gone in every case; the second deletion finds nothing.
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValue(key_, "second"));
}

TEST_F(RegistryTest, InvalidHandles) {
  HKEY k = kSentinel;
  uint32_t size = 0;
  // This value is neither a predefined root nor in the handle table, so resolving it answers
  // ERROR_INVALID_HANDLE.
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegOpenKeyEx(0x12345, "x", 0, KEY_QUERY_VALUE, &k));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegQueryValueEx(0x12345, "x", nullptr, nullptr, &size));
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(0x12345));
  HKEY opened = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_QUERY_VALUE, &opened));
  EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(opened));
  // The first close removed it from the table, so the second finds nothing.
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(opened)) << "closed twice";
}

TEST_F(RegistryTest, ClassesRootIsMachineSoftwareClasses) {
  // Classes root maps to software\classes in the machine hive, created on first use; an empty
  // value name is the key's default value.
  ASSERT_EQ(ERROR_SUCCESS, writeString(HKEY_CLASSES_ROOT, ".qzb", "", "Ferrystow.Archive"));
  EXPECT_EQ("Ferrystow.Archive", readString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\.qzb", ""));
  // Classes root is predefined like the others, so it is never deleted.
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(HKEY_CLASSES_ROOT, ""));
}

TEST_F(RegistryTest, HivesAreSeparateFiles) {
  ASSERT_EQ(ERROR_SUCCESS, writeString(HKEY_LOCAL_MACHINE, "Software\\Tallowby\\InstLoc", "Shared", "/s/"));
  ASSERT_EQ(ERROR_SUCCESS, writeString(HKEY_USERS, ".DEFAULT\\Software", "x", "1"));
  // The user hive is a separate file, so readString falls back to its empty default.
  EXPECT_EQ("", readString(HKEY_CURRENT_USER, "Software\\Tallowby\\InstLoc", "Shared"));
  // user.db exists because SetUp wrote Software\Test there.
  for (const char* file : {"machine.db", "user.db", "users.db"})
    EXPECT_TRUE(QFile::exists(root() + "/registry/" + file)) << file;
}

TEST_F(RegistryTest, EnvironmentExpansion) {
  qputenv("TALLOWBY_TEST_VAR", "value");
  struct Row {
    const char* in;
    const char* out;
  };
  // Unknown names and lone or doubled percent signs pass through unchanged.
  const Row rows[] = {
      {"%TALLOWBY_TEST_VAR%", "value"},
      {"a%TALLOWBY_TEST_VAR%b%TALLOWBY_TEST_VAR%", "avaluebvalue"},
      {"%NO_SUCH_VARIABLE_X%", "%NO_SUCH_VARIABLE_X%"},
      {"100%", "100%"},
      {"%%", "%%"},
      {"50% and %TALLOWBY_TEST_VAR%", "50% and value"},
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(QString(row.out), ExpandEnvironmentStrings(row.in)) << row.in;
}

TEST_F(RegistryTest, HiveThatIsNotADatabaseIsReportedAndKept) {
  // The store caches a hive once it is open; closing makes the next call open the replaced file.
  closeHives();
  const QByteArray junk("this is not a database, and it is somebody's file\n");
  writeFile("registry/user.db", junk);
  HKEY k = kSentinel;
  // The hive's bad status is kept as the last hive result and answered as the root's status; no
  // handle is given out.
  EXPECT_EQ(ERROR_REGISTRY_CORRUPT, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\X", KEY_ALL_ACCESS, &k, nullptr));
  EXPECT_EQ(kSentinel, k);
  // A failed open must leave the file byte for byte as it was.
  EXPECT_EQ(junk, testsupport::readFile(root() + "/registry/user.db"));
  // The other hives still work.
  EXPECT_EQ(ERROR_SUCCESS, writeString(HKEY_LOCAL_MACHINE, "Software\\X", "v", "1"));
}

}  // namespace
