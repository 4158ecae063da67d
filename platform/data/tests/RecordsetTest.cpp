// Moves, adds, edits and deletes on real contacts and calendar files, checked in the file itself.
#include <sqlite3.h>

#include <QFile>

#include "platform/com/Error.h"
#include "platform/data/DataControl.h"
#include "platform/data/DataErrors.h"
#include "platform/data/tests/DataFixture.h"

using data::DataControl;
using data::Recordset;
namespace dberr = data::dberr;

namespace {

// Runs the statement and checks the com::Error number it raises, with 0 standing for no raise;
// do/while(0) lets the macro sit as one statement, and #statement names the failing call in the
// message.
#define EXPECT_RAISES(statement, expected)                                      \
  do {                                                                          \
    int32_t raised_ = 0;                                                        \
    try {                                                                       \
      statement;                                                                \
    } catch (const com::Error& e) {                                             \
      raised_ = e.number;                                                       \
    }                                                                           \
    EXPECT_EQ(expected, raised_) << #statement;                                 \
  } while (0)

class RecordsetTest : public datatest::DataTest {
 protected:
  // Connect, file and table are set before Refresh, which opens them.
  void open(DataControl& data, const QString& file, const QString& table) {
    data.setConnect(QStringLiteral("Access"));
    data.setDatabaseName(file);
    data.setRecordSource(table);
    data.Refresh();
  }
  // Raises like any field read when there is no current record.
  QString name(Recordset& rs) { return rs.Fields(QStringLiteral("Name")).Value().toString(); }
};

// Checks the built templates against the schema the recordset expects: field order and declared
// types, the index named Date over the Date column, rollback (delete) journal mode, and no other
// tables.
TEST_F(RecordsetTest, TemplatesHoldTheTablesTheProgramsUse) {
  EXPECT_EQ(QStringList({"0|Name|TEXT", "1|Street Address|TEXT", "2|City|TEXT", "3|Province|TEXT", "4|Country|TEXT",
                         "5|Postal Code|TEXT", "6|Phone|TEXT", "7|Fax|TEXT", "8|Cel|TEXT", "9|Email|TEXT",
                         "10|Webpage|TEXT", "11|Other|TEXT"}),
            datatest::query(datatest::contactsTemplate(), "SELECT cid, name, type FROM pragma_table_info('Addresses')"));
  EXPECT_EQ(QStringList({"0|Date|DATE", "1|Details|TEXT"}),
            datatest::query(datatest::calendarTemplate(), "SELECT cid, name, type FROM pragma_table_info('CalInfo')"));
  EXPECT_EQ(QStringList({"Date"}),
            datatest::query(datatest::calendarTemplate(), "SELECT name FROM pragma_index_info('Date')"));
  for (const QString& file : {datatest::contactsTemplate(), datatest::calendarTemplate()}) {
    EXPECT_EQ(QStringList({"delete"}), datatest::query(file, "PRAGMA journal_mode")) << file.toStdString();
    EXPECT_EQ(QStringList({"0"}), datatest::query(file, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT IN ('Addresses','CalInfo')"));
  }
}

TEST_F(RecordsetTest, MovesOverRecordsInStoredOrder) {
  DataControl data;
  open(data, contactsFile("c.kvx", {"Carol", "alice", "Bob"}), "Addresses");
  Recordset& rs = data.Recordset();
  EXPECT_EQ(3, rs.RecordCount());
  EXPECT_EQ("Carol", name(rs));  // stored order, not sorted
  EXPECT_FALSE(rs.Eof());
  EXPECT_FALSE(rs.Bof());
  rs.MoveNext();
  EXPECT_EQ("alice", name(rs));
  EXPECT_EQ(1, rs.AbsolutePosition());
  rs.MoveLast();
  EXPECT_EQ("Bob", name(rs));
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  // Past the last record the position equals RecordCount, here 3.
  EXPECT_EQ(3, rs.AbsolutePosition());
  EXPECT_RAISES(name(rs), dberr::kNoCurrentRecord);
  EXPECT_RAISES(rs.MoveNext(), dberr::kNoCurrentRecord);
  // MovePrevious from EOF lands on the last record.
  rs.MovePrevious();
  EXPECT_EQ("Bob", name(rs));
  rs.MoveFirst();
  rs.MovePrevious();
  // MovePrevious from the first record leaves BOF set with no current record.
  EXPECT_TRUE(rs.Bof());
  EXPECT_RAISES(rs.MovePrevious(), dberr::kNoCurrentRecord);
  rs.setAbsolutePosition(2);
  EXPECT_EQ("Bob", name(rs));
  // Valid positions run from 0 to RecordCount - 1, so 3 is one past the end.
  EXPECT_RAISES(rs.setAbsolutePosition(3), dberr::kNoCurrentRecord);
  // Fields by number, by name with blanks, in any case.
  EXPECT_EQ(12, rs.FieldCount());
  EXPECT_EQ("Street Address", rs.Fields(1).Name());
  EXPECT_EQ("Bob", rs.Fields("nAmE").Value().toString());
  // Field names match regardless of case, blanks included: "postal code" finds field 5.
  EXPECT_EQ(5, rs.Fields("postal code").Index());
  EXPECT_RAISES(rs.Fields("Zip"), dberr::kItemNotFound);
  // Field numbers run from 0 to 11 for the twelve fields.
  EXPECT_RAISES(rs.Fields(12), dberr::kItemNotFound);
}

TEST_F(RecordsetTest, EmptyFileIsAtBothEnds) {
  DataControl data;
  open(data, contactsFile("empty.kvx"), "Addresses");
  Recordset& rs = data.Recordset();
  EXPECT_EQ(0, rs.RecordCount());
  // With no records, EOF and BOF are both set, and each move or edit that needs a record raises
  // kNoCurrentRecord.
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(rs.Bof());
  EXPECT_RAISES(rs.MoveFirst(), dberr::kNoCurrentRecord);
  EXPECT_RAISES(rs.MoveLast(), dberr::kNoCurrentRecord);
  EXPECT_RAISES(rs.Edit(), dberr::kNoCurrentRecord);
  EXPECT_RAISES(rs.Delete(), dberr::kNoCurrentRecord);
  // The first record added becomes current.
  rs.AddNew();
  rs.Fields(0) = " ";
  rs.Update();
  EXPECT_EQ(1, rs.RecordCount());
  EXPECT_EQ(" ", name(rs));
}

TEST_F(RecordsetTest, AddNewAppendsLastAndReturnsToTheRecordBefore) {
  DataControl data;
  const QString file = contactsFile("c.kvx", {"Ann", "Ben"});
  open(data, file, "Addresses");
  Recordset& rs = data.Recordset();
  rs.AddNew();
  // dbEditAdd marks the buffer as a new record, and its fields start Null.
  EXPECT_EQ(data::dbEditAdd, rs.EditMode());
  EXPECT_TRUE(rs.Fields("City").Value().isNull());
  rs.Fields(0) = " ";
  rs.Fields("City") = "Oslo";
  rs.Update();
  EXPECT_EQ(3, rs.RecordCount());
  EXPECT_EQ("Ann", name(rs));  // as the classic engine leaves it
  rs.MoveLast();
  EXPECT_EQ(" ", name(rs));
  // The new record is appended after the existing ones in rowid order.
  EXPECT_EQ(QStringList({"Ann|", "Ben|", " |Oslo"}), datatest::query(file, "SELECT Name, City FROM Addresses ORDER BY rowid"));
  // A new record after the last one was deleted is still last.
  rs.Delete();
  rs.AddNew();
  rs.Fields(0) = "Cy";
  rs.Update();
  rs.MoveLast();
  EXPECT_EQ("Cy", name(rs));
  EXPECT_EQ(QStringList({"Ann", "Ben", "Cy"}), datatest::query(file, "SELECT Name FROM Addresses ORDER BY rowid"));
  // CancelUpdate of an AddNew adds nothing.
  rs.AddNew();
  rs.Fields(0) = "Nobody";
  // CancelUpdate puts back the record that was current before AddNew, Cy after the MoveLast above.
  rs.CancelUpdate();
  EXPECT_EQ(3, rs.RecordCount());
  EXPECT_EQ("Cy", name(rs));
}

TEST_F(RecordsetTest, EditWritesOnlyAtUpdate) {
  DataControl data;
  const QString file = contactsFile("c.kvx", {"Ann", "Ben"});
  open(data, file, "Addresses");
  Recordset& rs = data.Recordset();
  // Assigning a field before Edit or AddNew raises, and so do Update and CancelUpdate with nothing
  // pending.
  EXPECT_RAISES(rs.Fields(0) = "x", dberr::kUpdateWithoutEdit);
  EXPECT_RAISES(rs.Update(), dberr::kUpdateWithoutEdit);
  EXPECT_RAISES(rs.CancelUpdate(), dberr::kUpdateWithoutEdit);
  rs.Edit();
  rs.Fields("Phone") = "555-0100";
  rs.Fields("Other") = "line one\r\nline two";
  EXPECT_EQ("555-0100", rs.Fields("Phone").Value().toString());  // the buffer reads back
  // Before Update only the buffer holds the phone; the file row still has "".
  EXPECT_EQ(QStringList({"Ann|"}), datatest::query(file, "SELECT Name, Phone FROM Addresses WHERE rowid=1"));
  rs.Update();
  EXPECT_EQ(QStringList({"Ann|555-0100"}), datatest::query(file, "SELECT Name, Phone FROM Addresses WHERE rowid=1"));
  // Line breaks in text are stored as they stand.
  EXPECT_EQ(QStringList({"line one\r\nline two"}), datatest::query(file, "SELECT Other FROM Addresses WHERE rowid=1"));
  // A move drops a pending Edit made by code.
  rs.Edit();
  rs.Fields("Phone") = "dropped";
  // The move discards the buffer without writing it, unlike the bound boxes, whose pending edits
  // are written on leaving.
  rs.MoveNext();
  rs.MoveFirst();
  EXPECT_EQ("555-0100", rs.Fields("Phone").Value().toString());
  EXPECT_EQ(data::dbEditNone, rs.EditMode());
}

TEST_F(RecordsetTest, DeleteLeavesNoCurrentRecordUntilAMove) {
  DataControl data;
  const QString file = contactsFile("c.kvx", {"Ann", "Ben", "Cy", "Di"});
  open(data, file, "Addresses");
  Recordset& rs = data.Recordset();
  rs.MoveNext();  // Ben
  rs.Delete();
  // The count drops at once, yet the position is neither EOF nor BOF: it sits on the deleted
  // record, which raises kRecordDeleted for reads, Edit and Delete.
  EXPECT_EQ(3, rs.RecordCount());
  EXPECT_FALSE(rs.Eof());
  EXPECT_FALSE(rs.Bof());
  EXPECT_RAISES(name(rs), dberr::kRecordDeleted);
  EXPECT_RAISES(rs.Edit(), dberr::kRecordDeleted);
  EXPECT_RAISES(rs.Delete(), dberr::kRecordDeleted);
  rs.MoveNext();
  EXPECT_EQ("Cy", name(rs));  // the record after the deleted one
  rs.Delete();
  // Cy is deleted and Ben is already gone, so the previous record is Ann.
  rs.MovePrevious();
  EXPECT_EQ("Ann", name(rs));
  rs.MoveLast();
  rs.Delete();  // the last record
  // Moving on from a deleted last record reaches EOF.
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  rs.MoveFirst();
  EXPECT_EQ("Ann", name(rs));
  rs.Delete();
  EXPECT_EQ(0, rs.RecordCount());
  // With the table emptied, a move leaves EOF and BOF both set.
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(QStringList({"0"}), datatest::query(file, "SELECT count(*) FROM Addresses"));
}

TEST_F(RecordsetTest, DatesAreStoredAsIsoAndReadAsDates) {
  DataControl data;
  const QString file = calendarFile("c.cal", {{"2024-02-29", "leap"}, {"not a date", "kept"}});
  open(data, file, "CalInfo");
  Recordset& rs = data.Recordset();
  // The DATE declaration makes the field a date field, so stored ISO text reads back as a Date
  // value.
  EXPECT_TRUE(rs.Fields("Date").IsDate());
  EXPECT_EQ(com::Variant::Type::Date, rs.Fields("Date").Value().type());
  EXPECT_EQ(QDate(2024, 2, 29), rs.Fields("Date").Value().toDate().date());
  rs.MoveNext();
  EXPECT_EQ("not a date", rs.Fields("Date").Value().toString());  // bad stored data shows as it stands

  rs.AddNew();
  // Short-date text is parsed and stored as "2025-12-25".
  rs.Fields("Date") = "12/25/2025";  // the short-date form
  rs.Update();
  rs.AddNew();
  // A time of day adds "T13:05:00" to the stored text.
  rs.Fields("Date") = com::Variant(QDateTime(QDate(2026, 1, 2), QTime(13, 5)));
  rs.Update();
  rs.AddNew();
  // Text that parses as no date raises at assignment and leaves the buffer open for another value;
  // an empty string then stores NULL.
  EXPECT_RAISES(rs.Fields("Date") = "Tuesdayish", dberr::kConversion);
  rs.Fields("Date") = "";
  rs.Update();
  EXPECT_EQ(QStringList({"2024-02-29|leap", "not a date|kept", "2025-12-25|<null>", "2026-01-02T13:05:00|<null>",
                         "<null>|<null>"}),
            datatest::query(file, "SELECT Date, Details FROM CalInfo ORDER BY rowid"));
}

TEST_F(RecordsetTest, SeekFindsADayByTheDateIndex) {
  DataControl data;
  open(data, calendarFile("c.cal", {{"2025-03-01", "a"}, {"2025-01-15", "b"}, {"2025-02-10", "c"}}), "CalInfo");
  Recordset& rs = data.Recordset();
  // An unknown index name raises kItemNotFound.
  EXPECT_RAISES(rs.setIndex("NoSuchIndex"), dberr::kItemNotFound);
  rs.setIndex("Date");
  // A midnight date key matches the stored "2025-02-10".
  rs.Seek("=", com::Variant(QDateTime(QDate(2025, 2, 10), QTime(0, 0))));
  EXPECT_FALSE(rs.NoMatch());
  EXPECT_EQ("c", rs.Fields("Details").Value().toString());
  // AbsolutePosition counts in stored order, where this row is third (2), not in index order.
  EXPECT_EQ(2, rs.AbsolutePosition());
  rs.Seek("=", "1/1/2025");
  EXPECT_TRUE(rs.NoMatch());
  EXPECT_EQ("c", rs.Fields("Details").Value().toString());  // stays where it was
  // ">=" takes the first row in index order at or after the key: 2025-03-01, row "a".
  rs.Seek(">=", "2/11/2025");
  EXPECT_EQ("a", rs.Fields("Details").Value().toString());
}

TEST_F(RecordsetTest, FilesStayInRollbackJournalModeAndCloseForCopying) {
  const QString file = contactsFile("c.kvx", {"Ann"});
  // Another connection switches the file to WAL before the control opens it.
  datatest::exec(file, "PRAGMA journal_mode=WAL");
  ASSERT_EQ(QStringList({"wal"}), datatest::query(file, "PRAGMA journal_mode"));
  DataControl data;
  open(data, file, "Addresses");
  Recordset& rs = data.Recordset();  // stays good across Close and Refresh
  rs.Edit();
  rs.Fields("City") = "Bergen";
  rs.Update();
  // After the control's update the file reads as rollback-journal mode again.
  EXPECT_EQ(QStringList({"delete"}), datatest::query(file, "PRAGMA journal_mode"));
  // Even while open, the file alone holds every update made so far.
  const QString whileOpen = path("while-open.kvx");
  ASSERT_TRUE(QFile::copy(file, whileOpen));
  EXPECT_EQ(QStringList({"Bergen"}), datatest::query(whileOpen, "SELECT City FROM Addresses"));
  data.Close();
  EXPECT_FALSE(data.IsOpen());
  // A closed control has no recordset to give.
  EXPECT_RAISES(data.Recordset(), dberr::kObjectNotSet);
  // Close leaves neither a WAL file nor a rollback journal beside the file.
  EXPECT_FALSE(QFile::exists(file + "-wal"));
  EXPECT_FALSE(QFile::exists(file + "-journal"));
  // The closed file is complete on its own: a copy of it alone holds the change.
  const QString copy = path("copy.kvx");
  ASSERT_TRUE(QFile::copy(file, copy));
  EXPECT_EQ(QStringList({"Bergen"}), datatest::query(copy, "SELECT City FROM Addresses"));
  EXPECT_EQ(QStringList({"delete"}), datatest::query(copy, "PRAGMA journal_mode"));
  // A template copied over the closed file opens empty.
  ASSERT_TRUE(QFile::remove(file));
  ASSERT_TRUE(QFile::copy(datatest::contactsTemplate(), file));
  // Refresh reopens the replaced file, and the reference taken before Close sees it: zero records.
  data.Refresh();
  EXPECT_EQ(0, rs.RecordCount());
}

TEST_F(RecordsetTest, ALockedFileRaisesAndKeepsTheEdit) {
  const QString file = contactsFile("c.kvx", {"Ann"});
  DataControl data;
  open(data, file, "Addresses");
  Recordset& rs = data.Recordset();
  sqlite3* other = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(QFile::encodeName(file).constData(), &other));
  // An exclusive transaction on a second connection holds the file lock that the update needs.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
  rs.Edit();
  rs.Fields("City") = "Tromso";
  EXPECT_RAISES(rs.Update(), dberr::kLocked);
  EXPECT_EQ(data::dbEditInProgress, rs.EditMode());  // the edit waits for another try
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // With the lock released, the same pending edit is written on retry.
  rs.Update();
  EXPECT_EQ(QStringList({"Tromso"}), datatest::query(file, "SELECT City FROM Addresses"));
}

}  // namespace
