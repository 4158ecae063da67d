#pragma once
// The records of one table of an open database file, in the file's stored order (a new record
// is last), with a current record, an AddNew/Edit buffer and the moves of the classic recordset.
//
// Positions: AbsolutePosition runs from 0 to RecordCount - 1; before the first record Bof() is
// true (position -1), after the last Eof() is true (position RecordCount). RecordCount is always
// the total number of records.
//
// As the classic engine leaves it:
// - after Update of an AddNew the record that was current before AddNew is current again (the new
//   record when there was none): call MoveLast to show the new one;
// - after Delete there is no current record (fields raise 3167) until a move; MoveNext goes to the
//   record that followed the deleted one, MovePrevious to the one before it;
// - a move, AddNew or Refresh with an AddNew/Edit pending drops it, except for edits in bound text
//   boxes, which the data control writes first (see DataControl).
// Every failure raises a com::Error with the numbers of DataErrors.h.
//
// The recordset belongs to its DataControl and keeps its address across Refresh, so a reference
// taken once stays good.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "platform/com/Variant.h"
#include "platform/data/Field.h"

namespace data {

class DataControl;
class BoundGrid;
class Table;

// EditMode values.
enum : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

class Recordset : public QObject {
  Q_OBJECT
 public:
  ~Recordset() override;

  void AddNew();
  void Edit();          // raises 3021 with no current record
  void Update();        // writes the buffer; raises 3020 without AddNew/Edit
  void CancelUpdate();  // drops the buffer; raises 3020 without AddNew/Edit
  void Delete();        // raises 3021 with no current record

  void MoveFirst();     // raise 3021 on an empty recordset
  void MoveLast();
  void MoveNext();      // raises 3021 at Eof
  void MovePrevious();  // raises 3021 at Bof

  // EOF is a C macro, hence the spelling.
  bool Eof() const;
  bool Bof() const;
  int RecordCount() const;
  int AbsolutePosition() const;            // -1 at Bof, RecordCount at Eof
  void setAbsolutePosition(int position);  // raises 3021 outside 0 .. RecordCount - 1
  int EditMode() const;                    // dbEditNone, dbEditInProgress, dbEditAdd
  bool HasCurrentRecord() const;           // not at Eof/Bof and not deleted

  int FieldCount() const;
  data::Field Fields(int index);                // raises 3265 for an index out of range
  data::Field Fields(const QString& name);      // case-insensitive; raises 3265 for an unknown name
  int FieldIndex(const QString& name) const;    // -1 for an unknown name
  QString FieldName(int index) const;

  // Seek over an index of the table (by index name, e.g. the calendar's "Date"): comparison is
  // "=", ">=", ">", "<=" or "<". A match becomes current; otherwise NoMatch() is true and the
  // current record stays.
  void setIndex(const QString& indexName);  // raises 3265 for an unknown index
  QString Index() const;
  void Seek(const QString& comparison, const com::Variant& key);
  bool NoMatch() const;

  // Any record's stored value by absolute position (what the grid shows); Null out of range.
  com::Variant valueAt(int position, int field) const;

 signals:
  // The current record changed (a move, Refresh, AddNew, Update, CancelUpdate or Delete).
  void currentChanged();
  // Records were added, changed or removed, or the table was read again.
  void recordsChanged();

 private:
  friend class DataControl;
  friend class Field;
  friend class BoundGrid;
  explicit Recordset(DataControl* owner);

  // Hooks the data control sets: before the current record is left, and before Update writes.
  std::function<void(int action)> beforeLeave_;
  std::function<void()> beforeUpdate_;

  void open(std::unique_ptr<Table> table);  // takes the table of a good Refresh
  void close();
  bool isOpen() const;
  void requireOpen() const;
  void leave(int action);
  void moveTo(int position);

  com::Variant fieldValue(int field) const;
  void setFieldValue(int field, const com::Variant& value);
  bool fieldIsDate(int field) const;
  // Which record is current: the file opened (counted) and the record's rowid (-1 for none).
  std::pair<int, qint64> currentRecordKey() const;

  struct State;
  std::unique_ptr<State> d_;
};

}  // namespace data
