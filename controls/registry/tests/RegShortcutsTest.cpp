// GetValue, SaveValue, DelValue, the installation entries and the file-type associations.
#include <gtest/gtest.h>

#include <QProcess>

#include "controls/registry/tests/RegFixture.h"

using namespace reg;
using com::Variant;

namespace {

const QString kKey = "Software\\Tallowby\\Test";
const winreg::HKEY kHKCU = winreg::HKEY_CURRENT_USER;
const winreg::HKEY kHKLM = winreg::HKEY_LOCAL_MACHINE;

class RegShortcutsTest : public RegFixture {};

TEST_F(RegShortcutsTest, GetValueWritesTheDefaultOfAMissingSetting) {
  const Variant first = reg_->call(kGetValue, {"FirstRun", true});
  EXPECT_EQ(Variant::Type::Boolean, first.type());
  EXPECT_TRUE(first.toBool());
  // The stored bytes hold the terminating NUL, so "True" is 5 bytes.
  EXPECT_EQ(QByteArray("True", 5), stored(kHKCU, kKey, "FirstRun").second);
  // The second call finds the stored text and returns it as a String, no longer as the Boolean
  // default.
  const Variant second = reg_->call(kGetValue, {"FirstRun", true});
  EXPECT_EQ(Variant::Type::String, second.type());
  EXPECT_EQ("True", second.toString());
  // An omitted default is 0, and the cursor is back where it was.
  EXPECT_EQ("0", reg_->call(kGetValue, {"Count"}).toString());
  // GetValue works through the SectionKey and ValueKey cursor and must restore both.
  EXPECT_EQ(kKey, reg_->get(kSectionKey).toString());
  EXPECT_EQ("", reg_->get(kValueKey).toString());
}

TEST_F(RegShortcutsTest, SecKey2IsAppendedAsItStands) {
  // The third argument is joined to SectionKey with no separator added, so "\Window" gives the
  // section key followed by \Window.
  EXPECT_TRUE(reg_->call(kSaveValue, {"Width", 640, "\\Window"}).toBool());
  // The stored value "640" is 4 bytes with its NUL.
  EXPECT_EQ(QByteArray("640", 4), stored(kHKCU, kKey + "\\Window", "Width").second);
  EXPECT_EQ("640", reg_->call(kGetValue, {"Width", 1, "\\Window"}).toString());
  reg_->call(kDelValue, {"Width", "\\Window"});
  // 0xFFFFFFFF is the missing-value marker that stored returns.
  EXPECT_EQ(0xFFFFFFFFu, stored(kHKCU, kKey + "\\Window", "Width").first);
  EXPECT_EQ(kKey, reg_->get(kSectionKey).toString());
}

TEST_F(RegShortcutsTest, FailuresInsideShortcutsBecomeError2AndLeaveTheCursor) {
  struct Row {
    const char* why;
    com::DispId id;
    com::Args args;
    const char* firstLine;
  };
  // The doubled backslash in the suffix yields a key that neither the get nor the save can use,
  // and deleting a value that is not there fails the same way.
  const Row rows[] = {
      {"get", kGetValue, {"X", "d", "\\\\bad"}, "Value could not be retrieved"},
      {"save", kSaveValue, {"X", "v", "\\\\bad"}, "Value could not be written"},
      {"delete a missing value", kDelValue, {"Missing"}, "Value could not be retrieved"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // Resets the cursor each round, because a failing get or save leaves the suffix on SectionKey.
    reg_->let(kSectionKey, kKey);
    // Drains earlier codes so back() is the code from this row.
    takeStatus();
    const com::Error e = errorOf([&] { reg_->call(row.id, row.args); });
    EXPECT_EQ(2, e.number);
    EXPECT_EQ("Tallowby Registry Editor", e.source);
    EXPECT_EQ(QString(row.firstLine) +
                  "\r\nProbably because ClassKey and Section key were not set\r\nSectionKey must be set even if Seckey is "
                  "used. SecKey is simple added to the end of SectionKey to form new SectionKey",
              e.description);
    EXPECT_EQ(Err_GenInfoNotSet, takeStatus().back());
    // The delete row has no suffix, so its SectionKey is unchanged and is not checked.
    if (row.id != kDelValue) {
      EXPECT_EQ(kKey + "\\\\bad", reg_->get(kSectionKey).toString()) << "not put back";
    }
  }
}

TEST_F(RegShortcutsTest, GetAppDataSplitsTheEntry) {
  winreg::writeString(kHKLM, "Software\\Tallowby\\InstLoc", "Rolodane", "/opt/tallowby/Rolodane");
  winreg::writeString(kHKLM, "Software\\Tallowby\\InstLoc", "Shared", "/opt/tallowby/Shared/");
  winreg::writeString(kHKLM, "Software\\Tallowby\\InstLoc", "Bare", "justaname");
  struct Row {
    const char* app;
    AppDataType what;
    const char* expected;
  };
  // The entry is split at its last slash. A trailing slash gives the whole entry as path and an
  // empty name. An entry with no slash gives path "/" and the entry as name. A missing entry gives
  // "/" and "". The names match without case, but the name returned is the one stored in the
  // entry.
  const Row rows[] = {
      {"Rolodane", EXE_path, "/opt/tallowby/"},
      {"Rolodane", EXE_name, "Rolodane"},
      {"Rolodane", EXE_path_name, "/opt/tallowby/Rolodane"},
      {"Shared", EXE_path, "/opt/tallowby/Shared/"},
      {"Shared", EXE_name, ""},
      {"Bare", EXE_path, "/"},
      {"Bare", EXE_name, "justaname"},
      {"NotInstalled", EXE_path, "/"},
      {"NotInstalled", EXE_name, ""},
      {"rolodane", EXE_name, "Rolodane"},  // names compare without case
  };
  RegClient client(reg_->object());
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.app) + " " + std::to_string(row.what));
    EXPECT_EQ(QString(row.expected), client.GetAppData(row.app, row.what));
  }
  // GetAppData moves the cursor to the machine root and must put both keys back afterwards.
  EXPECT_EQ(HKEY_CURRENT_USER, reg_->get(kClassKey).toLong()) << "cursor put back";
  EXPECT_EQ(kKey, reg_->get(kSectionKey).toString());
  EXPECT_EQ(0xFFFFFFFFu, stored(kHKCU, kKey, "").first) << "nothing written through the restored cursor";
  // With the current-user root passed, nothing is found there, so the path falls back to "/".
  EXPECT_EQ("/", client.GetAppData("Rolodane", EXE_path, HKEY_CURRENT_USER));
}

TEST_F(RegShortcutsTest, SaveAppDataWritesBothRootsWithATrailingSlash) {
  reg_->let(kValueKey, "Keep");
  reg_->let(kValueType, REG_BINARY);
  // With both flags true, the name and the path go under both roots, and "/opt/q" gains a trailing
  // slash.
  EXPECT_TRUE(reg_->call(kSaveAppData, {"Quillmere", "Quillmere", "/opt/q", true, true}).toBool());
  for (winreg::HKEY root : {kHKCU, kHKLM}) {
    EXPECT_EQ("Quillmere", winreg::readString(root, "Software\\Tallowby\\Quillmere", "EXEname"));
    EXPECT_EQ("/opt/q/", winreg::readString(root, "Software\\Tallowby\\Quillmere", "EXEPath"));
  }
  // Default flags write only the current-user root, and a path that already ends in a slash is not
  // given a second one.
  RegClient(reg_->object()).SaveAppData("Other", "o", "/x/");
  EXPECT_EQ("/x/", winreg::readString(kHKCU, "Software\\Tallowby\\Other", "EXEPath"));
  EXPECT_EQ("", winreg::readString(kHKLM, "Software\\Tallowby\\Other", "EXEPath", "")) << "machine only when asked";
  // The ValueKey and ValueType set beforehand survive, and no "Keep" value is written into the
  // section.
  EXPECT_EQ("Keep", reg_->get(kValueKey).toString());
  EXPECT_EQ(REG_BINARY, reg_->get(kValueType).toLong());
  EXPECT_EQ(0xFFFFFFFFu, stored(kHKCU, kKey, "Keep").first);
}

TEST_F(RegShortcutsTest, FileTypeAssociations) {
  // The executable path is given with blanks around it. The commands show it trimmed and quoted,
  // the print verb adds /p, and no "new" verb is created.
  reg_->call(kCreateEXEAssociation, {" /opt/q/Quillmere ", "Quillmere.Document", "Rich text", "rtf", Variant::missing(),
                                     true, Variant::missing(), false, Variant::missing(), true, "", 0});
  const winreg::HKEY cr = winreg::HKEY_CLASSES_ROOT;
  EXPECT_EQ("Quillmere.Document", winreg::readString(cr, ".rtf", ""));
  EXPECT_EQ("Rich text", winreg::readString(cr, "Quillmere.Document", ""));
  EXPECT_EQ("&Open", winreg::readString(cr, "Quillmere.Document\\shell\\open", ""));
  EXPECT_EQ("\"/opt/q/Quillmere\" \"%1\"", winreg::readString(cr, "Quillmere.Document\\shell\\open\\command", ""));
  EXPECT_EQ("\"/opt/q/Quillmere\" /p \"%1\"", winreg::readString(cr, "Quillmere.Document\\shell\\print\\command", ""));
  EXPECT_EQ("&Install rtf", winreg::readString(cr, "Quillmere.Document\\shell\\add", ""));
  EXPECT_EQ("none", winreg::readString(cr, "Quillmere.Document\\shell\\new", "", "none"));
  EXPECT_EQ("\"/opt/q/Quillmere\",0", winreg::readString(kHKLM, "SOFTWARE\\Classes\\Quillmere.Document\\DefaultIcon", ""));
  // The association call leaves ClassKey at the machine root.
  EXPECT_EQ(HKEY_LOCAL_MACHINE, reg_->get(kClassKey).toLong());
  EXPECT_EQ(EXEAssoc_Added, takeStatus().back());

  // Extra items come in Name/Text/Command triples, so four items are rejected before anything is
  // written.
  com::Error e = errorOf([&] { reg_->call(kCreateAdditionalEXEAssociations, {"Quillmere.Document", "a", "b", "c", "d"}); });
  EXPECT_EQ(kErrAssocParams, e.number);
  EXPECT_EQ("Invalid parameter list passed to CreateAdditionalEXEAssociations - expected Name/Text/Command", e.description);
  EXPECT_EQ("", winreg::readString(cr, "Quillmere.Document\\shell\\a", "")) << "four items write nothing";
  // A class with no key under the current root is refused.
  e = errorOf([&] { reg_->call(kCreateAdditionalEXEAssociations, {"No.Class", "a", "b", "c"}); });
  EXPECT_EQ(kErrAssocNoClass, e.number);
  EXPECT_EQ("Error - attempt to create additional associations before class defined.", e.description);
  // The class is looked for under the current root, which the first call left at the machine root.
  reg_->let(kClassKey, HKEY_CLASSES_ROOT);
  takeStatus();
  // One triple makes one verb: its key holds the text, and its command subkey holds the command.
  reg_->call(kCreateAdditionalEXEAssociations, {"Quillmere.Document", "edit", "&Edit", "q /e \"%1\""});
  EXPECT_EQ("&Edit", winreg::readString(cr, "Quillmere.Document\\shell\\edit", ""));
  EXPECT_EQ("q /e \"%1\"", winreg::readString(cr, "Quillmere.Document\\shell\\edit\\command", ""));
  EXPECT_EQ(EXEAddAssoc_Added, takeStatus().back());
}

// The whole way, as a program meets the control: registered by the registration tool, created by
// ProgID, called by member id, Status events received.
TEST_F(RegShortcutsTest, RegisteredByTheToolAndCalledLateBound) {
  // The control and the hives are released before the machine database and its -wal and -shm
  // companions are removed, so nothing holds those files open.
  reg_.reset();
  winreg::closeHives();
  QFile::remove(root() + "/registry/machine.db");
  QFile::remove(root() + "/registry/machine.db-wal");
  QFile::remove(root() + "/registry/machine.db-shm");
  // With the registration wiped, creation by ProgID must fail until the tool runs.
  EXPECT_FALSE(com::tryCreateObject(kProgId).object);
  QProcess tool;
  // /s runs the registration tool without dialogs, against the same library SetUp loaded directly.
  tool.start(REGSVR32_TOOL, {"/s", KEYBARN3_LIBRARY});
  ASSERT_TRUE(tool.waitForFinished(30000));
  ASSERT_EQ(0, tool.exitCode()) << tool.readAllStandardError().toStdString();
  // Closed again, so this process reads what the tool wrote instead of hives it opened earlier.
  winreg::closeHives();

  winreg::writeString(kHKLM, "Software\\Tallowby\\InstLoc", "Shared", "/suite/Shared/");
  auto reg = place(kTestSettings);
  takeStatus();
  EXPECT_TRUE(reg->call(kSaveValue, {"Server", "ftp.example"}).toBool());
  // A save raises exactly key opened, value added and key closed, in that order.
  EXPECT_EQ((std::vector<int32_t>{Key_Opened, Val_Added, Key_Closed}), takeStatus());
  EXPECT_EQ("ftp.example", reg->call(kGetValue, {"Server", ""}).toString());
  EXPECT_EQ("/suite/Shared/", reg->call(kGetAppData, {"Shared", EXE_path}).toString());
  EXPECT_FALSE(takeStatus().empty());
}

}  // namespace
