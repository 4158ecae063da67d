// Refresh of a file that cannot serve: a clear error, the file untouched, the old file still open.
#include <QFile>
#include <QFileInfo>

#include "platform/com/Error.h"
#include "platform/data/DataControl.h"
#include "platform/data/DataErrors.h"
#include "platform/data/tests/DataFixture.h"

namespace dberr = data::dberr;

namespace {

// One bad target: a name for the test, a maker for the file, the table to ask for and the error
// number Refresh must raise.
struct BadFile {
  const char* name;
  // Makes the file in `dir` and returns its path.
  QString (*make)(datatest::DataTest& test, const QString& dir);
  const char* table;
  int32_t number;
};

class OpenFailureTest : public datatest::DataTest, public ::testing::WithParamInterface<BadFile> {
 public:
  using datatest::DataTest::path;
  using datatest::DataTest::writeFile;
  using datatest::DataTest::calendarFile;
};

// Each case reaches a different failure: no file, text that is no SQLite file, a zero-length file
// (which SQLite opens as an empty database, so the table is what is missing), a database without
// the Addresses table, a folder, and no name at all.
const BadFile kBadFiles[] = {
    {"Missing", [](datatest::DataTest&, const QString& dir) { return dir + "/none.kvx"; }, "Addresses",
     dberr::kFileNotFound},
    {"TextFile",
     [](datatest::DataTest&, const QString& dir) {
       const QString to = dir + "/csv.kvx";
       QFile::copy(QStringLiteral(TALLOWBY_TEST_DATA "/data/contacts-saved-as-csv.kvx"), to);
       QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
       return to;
     },
     "Addresses", dberr::kNotADatabase},
    {"EmptyFile",
     [](datatest::DataTest&, const QString& dir) {
       QFile f(dir + "/empty.kvx");
       // Opening WriteOnly creates the zero-length file; it closes when f goes out of scope.
       f.open(QIODevice::WriteOnly);
       return f.fileName();
     },
     "Addresses", dberr::kTableNotFound},
    // A calendar opened as a contacts file.
    {"OtherTable",
     [](datatest::DataTest&, const QString& dir) {
       const QString to = dir + "/cal.kvx";
       QFile::copy(datatest::calendarTemplate(), to);
       QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
       return to;
     },
     "Addresses", dberr::kTableNotFound},
    {"Folder", [](datatest::DataTest&, const QString& dir) { return dir; }, "Addresses", dberr::kNotADatabase},
    {"NoFileName", [](datatest::DataTest&, const QString&) { return QString(); }, "Addresses", dberr::kFileNotFound},
};

// A good file is opened first and left on its last record, so the checks after the failure can
// tell whether it stayed open and unmoved.
TEST_P(OpenFailureTest, RaisesAndLeavesBothFilesAsTheyWere) {
  const BadFile& bad = GetParam();
  data::DataControl data;
  data.setDatabaseName(contactsFile("good.kvx", {"Ann", "Ben"}));
  data.setRecordSource("Addresses");
  data.Refresh();
  data.Recordset().MoveLast();

  const QString dir = path("bad");
  QDir().mkpath(dir);
  const QString file = bad.make(*this, dir);
  // An empty path counts as not existing, so nothing is read or compared for it.
  const bool existed = !file.isEmpty() && QFileInfo::exists(file);
  // Only a regular file's bytes are kept; the folder case reads nothing.
  const QByteArray before = existed && QFileInfo(file).isFile() ? testsupport::readFile(file) : QByteArray();
  const QDateTime modified = existed ? QFileInfo(file).lastModified() : QDateTime();

  data.setDatabaseName(file);
  data.setRecordSource(bad.table);
  int32_t raised = 0;
  QString description;
  try {
    data.Refresh();
  } catch (const com::Error& e) {
    raised = e.number;
    description = e.description;
  }
  EXPECT_EQ(bad.number, raised);
  EXPECT_FALSE(description.isEmpty());
  // The description names the file for every error except table-not-found, where the file itself
  // opened.
  if (!file.isEmpty() && bad.number != dberr::kTableNotFound) {
    EXPECT_TRUE(description.contains(file)) << description.toStdString();
  }
  EXPECT_EQ(existed, !file.isEmpty() && QFileInfo::exists(file));  // nothing created
  if (existed && QFileInfo(file).isFile()) {
    EXPECT_EQ(before, testsupport::readFile(file));
    EXPECT_EQ(modified, QFileInfo(file).lastModified());
    // There must be no journal beside the file, so no write was started on it.
    EXPECT_FALSE(QFileInfo::exists(file + "-journal"));
  }
  // The previous file and recordset are still open, on the same record.
  ASSERT_TRUE(data.IsOpen());
  // Still on Ben, the record made current by MoveLast before the failed Refresh.
  EXPECT_EQ(2, data.Recordset().RecordCount());
  EXPECT_EQ("Ben", data.Recordset().Fields("Name").Value().toString());
  data.Recordset().MoveFirst();
  EXPECT_EQ("Ann", data.Recordset().Fields("Name").Value().toString());
}

INSTANTIATE_TEST_SUITE_P(Files, OpenFailureTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// With no earlier file open, a failed Refresh leaves the control closed, and Recordset itself
// raises.
TEST(OpenFailureNoPrevious, RecordsetRaisesUntilAGoodRefresh) {
  data::DataControl data;
  data.setDatabaseName("/nonexistent/folder/x.kvx");
  data.setRecordSource("Addresses");
  int32_t raised = 0;
  try {
    data.Refresh();
  } catch (const com::Error& e) {
    raised = e.number;
  }
  EXPECT_EQ(dberr::kFileNotFound, raised);
  EXPECT_FALSE(data.IsOpen());
  raised = 0;
  try {
    data.Recordset();
  } catch (const com::Error& e) {
    raised = e.number;
  }
  EXPECT_EQ(dberr::kObjectNotSet, raised);
}

}  // namespace
