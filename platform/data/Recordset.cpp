/*
 * Implements the recordset over one Table by caching all its rows at open and moving a position
 * over that cache. State holds the cursor, a flag for a just-deleted record, and an edit buffer
 * with per-field changed flags. Moves go through leave(), which runs the owner's beforeLeave_ hook
 * and drops any pending edit, and then moveTo(), which sets the position and clears the deleted
 * flag. Update and Delete write through the Table first and mirror the result into the cached
 * rows. Field handles forward to fieldValue and setFieldValue, and most public calls start with
 * requireOpen, which raises 91 until a table is open.
 */
#include "platform/data/Recordset.h"

#include <algorithm>

#include "platform/com/Error.h"
#include "platform/data/DataControl.h"
#include "platform/data/DataErrors.h"
#include "platform/data/Table.h"

namespace data {

struct Recordset::State {
  DataControl* owner = nullptr;
  std::unique_ptr<Table> table;
  std::vector<StoredRow> rows;
  int position = -1;     // -1 before the first record, rows.size() after the last
  bool deleted = false;  // the record at `position` was deleted; `position` holds the one after it
  int editMode = dbEditNone;
  // One value per table field, meaningful only while editMode is not dbEditNone. AddNew fills it
  // with Null and Edit copies the current record into it.
  std::vector<com::Variant> buffer;
  // Set by setFieldValue, so an Edit's Update sends only the columns that were actually written.
  std::vector<bool> changed;
  // Where to return after an AddNew's Update, or -1 to land on the new record.
  int positionBeforeAdd = -1;
  QString index;
  QString indexColumn;
  bool noMatch = false;
  int opened = 0;  // counts Refreshes, so the same rowid in the next file is another record

  int count() const { return static_cast<int>(rows.size()); }
  // False when closed, right after Delete, at Bof (-1) and at Eof (count).
  bool onRecord() const { return table && !deleted && position >= 0 && position < count(); }
};

Recordset::Recordset(DataControl* owner) : QObject(nullptr), d_(std::make_unique<State>()) { d_->owner = owner; }

Recordset::~Recordset() = default;

bool Recordset::isOpen() const { return d_->table != nullptr; }

void Recordset::requireOpen() const {
  if (!d_->table) raise(dberr::kObjectNotSet);
}

void Recordset::open(std::unique_ptr<Table> table) {
  std::vector<StoredRow> rows = table->readAll();  // may raise: the old table stays
  d_->table = std::move(table);
  d_->rows = std::move(rows);
  // An empty table starts at -1, so Bof and Eof are both true. Otherwise the first record is
  // current.
  d_->position = d_->rows.empty() ? -1 : 0;
  d_->deleted = false;
  d_->editMode = dbEditNone;
  d_->index.clear();
  d_->indexColumn.clear();
  d_->noMatch = false;
  // Bumped on every good open, so currentRecordKey differs from the previous file even when the
  // rowid repeats.
  ++d_->opened;
  emit recordsChanged();
  emit currentChanged();
}

void Recordset::close() {
  d_->table.reset();
  d_->rows.clear();
  d_->position = -1;
  d_->deleted = false;
  d_->editMode = dbEditNone;
  emit recordsChanged();
  emit currentChanged();
}

void Recordset::leave(int action) {
  // Every caller calls moveTo only after leave returns. If the hook raises, the pending edit and
  // the position both stay as they were.
  if (beforeLeave_) beforeLeave_(action);  // bound edits; raises to stop the move
  d_->editMode = dbEditNone;
}

void Recordset::moveTo(int position) {
  d_->position = position;
  d_->deleted = false;
  emit currentChanged();
}

void Recordset::AddNew() {
  requireOpen();
  leave(vbDataActionAddNew);
  // Records the current record to return to after Update. It is -1 at Bof, at Eof or after a
  // Delete.
  d_->positionBeforeAdd = d_->onRecord() ? d_->position : -1;
  d_->buffer.assign(d_->table->fields().size(), com::Variant::null());
  d_->changed.assign(d_->table->fields().size(), false);
  d_->editMode = dbEditAdd;
  // The position is unchanged, but fieldValue now reads from the buffer until Update or
  // CancelUpdate.
  emit currentChanged();
}

void Recordset::Edit() {
  requireOpen();
  if (d_->deleted) raise(dberr::kRecordDeleted);
  if (!d_->onRecord()) raise(dberr::kNoCurrentRecord);
  // Does not call leave, so the beforeLeave hook does not run here.
  d_->buffer = d_->rows[d_->position].values;
  d_->changed.assign(d_->buffer.size(), false);
  d_->editMode = dbEditInProgress;
}

void Recordset::Update() {
  requireOpen();
  if (d_->editMode == dbEditNone) raise(dberr::kUpdateWithoutEdit);
  // Runs before anything is written. If it raises, the edit stays pending.
  if (beforeUpdate_) beforeUpdate_();
  if (d_->editMode == dbEditAdd) {
    StoredRow row;
    row.values = d_->buffer;
    row.rowid = d_->table->insert(row.values);  // raises with the buffer kept
    // Appending keeps rows in rowid order, which the lower_bound in Seek depends on.
    d_->rows.push_back(std::move(row));
    d_->editMode = dbEditNone;
    // With five records and record 2 current before AddNew, position returns to 2. With none
    // current, the new record at count - 1 becomes current.
    d_->position = d_->positionBeforeAdd >= 0 ? d_->positionBeforeAdd : d_->count() - 1;
    d_->deleted = false;
  } else {
    // In dbEditInProgress the position is still the edited record. Only changed columns go to the
    // file, then the cached row takes the whole buffer.
    StoredRow& row = d_->rows[d_->position];
    d_->table->update(row.rowid, d_->buffer, d_->changed);
    row.values = d_->buffer;
    d_->editMode = dbEditNone;
  }
  emit recordsChanged();
  emit currentChanged();
}

void Recordset::CancelUpdate() {
  requireOpen();
  if (d_->editMode == dbEditNone) raise(dberr::kUpdateWithoutEdit);
  // Nothing moves. After a cancelled AddNew, the record that was current before it is current
  // again.
  d_->editMode = dbEditNone;
  emit currentChanged();
}

void Recordset::Delete() {
  requireOpen();
  if (d_->deleted) raise(dberr::kRecordDeleted);
  if (!d_->onRecord()) raise(dberr::kNoCurrentRecord);
  // The file is changed before the cache, so if remove raises, rows and position are untouched.
  d_->table->remove(d_->rows[d_->position].rowid);
  // After erase, `position` indexes the record that followed. Deleting index 2 of five makes the
  // old index 3 sit at 2.
  d_->rows.erase(d_->rows.begin() + d_->position);
  d_->editMode = dbEditNone;
  d_->deleted = true;
  emit recordsChanged();
  emit currentChanged();
}

void Recordset::MoveFirst() {
  requireOpen();
  // Raises before leave, so a pending edit survives a failed move on an empty recordset.
  if (d_->rows.empty()) raise(dberr::kNoCurrentRecord);
  leave(vbDataActionMoveFirst);
  moveTo(0);
}

void Recordset::MoveLast() {
  requireOpen();
  if (d_->rows.empty()) raise(dberr::kNoCurrentRecord);
  leave(vbDataActionMoveLast);
  moveTo(d_->count() - 1);
}

void Recordset::MoveNext() {
  requireOpen();
  if (Eof()) raise(dberr::kNoCurrentRecord);
  // After Delete, `position` already holds the following record, so no +1 is added. Deleting the
  // last of three leaves position 2 equal to count 2, and MoveNext then reaches Eof.
  const int target = d_->deleted ? d_->position : d_->position + 1;
  leave(vbDataActionMoveNext);
  moveTo(std::min(target, d_->count()));
}

void Recordset::MovePrevious() {
  requireOpen();
  if (Bof()) raise(dberr::kNoCurrentRecord);
  // From Eof at position 3 of three records, the target is 2, the last record. After deleting
  // index 0, the target is -1, which is Bof.
  const int target = std::min(d_->position - 1, d_->count() - 1);
  leave(vbDataActionMovePrevious);
  moveTo(std::max(target, -1));
}

bool Recordset::Eof() const {
  requireOpen();
  // The deleted flag hides both Eof and Bof, so a MoveNext or MovePrevious is allowed right after
  // Delete.
  return !d_->deleted && (d_->rows.empty() || d_->position >= d_->count());
}

bool Recordset::Bof() const {
  requireOpen();
  return !d_->deleted && (d_->rows.empty() || d_->position < 0);
}

int Recordset::RecordCount() const {
  requireOpen();
  return d_->count();
}

int Recordset::AbsolutePosition() const {
  requireOpen();
  // Raw cursor. Right after Delete it is the index of the record that followed the deleted one.
  return d_->position;
}

void Recordset::setAbsolutePosition(int position) {
  requireOpen();
  if (position < 0 || position >= d_->count()) raise(dberr::kNoCurrentRecord);
  leave(vbDataActionBookmark);
  moveTo(position);
}

int Recordset::EditMode() const {
  requireOpen();
  return d_->editMode;
}

// No requireOpen, so this returns false rather than raising when nothing is open.
bool Recordset::HasCurrentRecord() const { return d_->onRecord(); }

int Recordset::FieldCount() const {
  requireOpen();
  return static_cast<int>(d_->table->fields().size());
}

data::Field Recordset::Fields(int index) {
  requireOpen();
  if (index < 0 || index >= FieldCount()) raise(dberr::kItemNotFound);
  return data::Field(this, index);
}

data::Field Recordset::Fields(const QString& name) {
  const int index = FieldIndex(name);
  if (index < 0) raise(dberr::kItemNotFound);
  return data::Field(this, index);
}

int Recordset::FieldIndex(const QString& name) const {
  requireOpen();
  return d_->table->fieldIndex(name);
}

QString Recordset::FieldName(int index) const {
  requireOpen();
  if (index < 0 || index >= FieldCount()) raise(dberr::kItemNotFound);
  return d_->table->fields()[index].name;
}

bool Recordset::fieldIsDate(int field) const {
  requireOpen();
  return d_->table->fields()[field].isDate;
}

void Recordset::setIndex(const QString& indexName) {
  requireOpen();
  // Empty for an unknown index or one whose first column has no name.
  const QString column = d_->table->indexColumn(indexName);
  if (column.isEmpty()) raise(dberr::kItemNotFound);
  d_->index = indexName;
  d_->indexColumn = column;
}

QString Recordset::Index() const { return d_->index; }

void Recordset::Seek(const QString& comparison, const com::Variant& key) {
  requireOpen();
  if (d_->indexColumn.isEmpty()) raise(dberr::kItemNotFound);
  const std::optional<qint64> rowid = d_->table->seek(d_->indexColumn, comparison, key);
  // Set before the lookups, so each early return below reports no match.
  d_->noMatch = true;
  if (!rowid) return;
  // Records are held in rowid order (the stored order; a new record gets the largest rowid).
  const auto it = std::lower_bound(d_->rows.begin(), d_->rows.end(), *rowid,
                                   [](const auto& row, qint64 id) { return row.rowid < id; });
  // The table found a rowid that is not among the cached rows, so it counts as no match.
  if (it == d_->rows.end() || it->rowid != *rowid) return;
  // Only a match leaves the current record. A failed Seek keeps any pending edit.
  leave(vbDataActionFind);
  d_->noMatch = false;
  moveTo(int(it - d_->rows.begin()));
}

bool Recordset::NoMatch() const { return d_->noMatch; }

com::Variant Recordset::valueAt(int position, int field) const {
  // Never raises. It reads the cached rows and ignores the edit buffer.
  if (!d_->table || position < 0 || position >= d_->count()) return com::Variant::null();
  const auto& values = d_->rows[position].values;
  if (field < 0 || field >= static_cast<int>(values.size())) return com::Variant::null();
  return values[field];
}

std::pair<int, qint64> Recordset::currentRecordKey() const {
  return {d_->opened, d_->onRecord() ? d_->rows[d_->position].rowid : -1};
}

com::Variant Recordset::fieldValue(int field) const {
  requireOpen();
  // While AddNew or Edit is pending, the buffer answers even if the position has no record.
  if (d_->editMode != dbEditNone) return d_->buffer[field];
  if (d_->deleted) raise(dberr::kRecordDeleted);
  if (!d_->onRecord()) raise(dberr::kNoCurrentRecord);
  return d_->rows[d_->position].values[field];
}

void Recordset::setFieldValue(int field, const com::Variant& value) {
  requireOpen();
  if (d_->editMode == dbEditNone) raise(dberr::kUpdateWithoutEdit);
  com::Variant stored = value;
  if (d_->table->fields()[field].isDate) {
    // Null, Empty, or a string of only whitespace counts as blank, so "  " clears a date field.
    const bool blank = value.isNull() || value.isEmpty() ||
                       (value.type() == com::Variant::Type::String && value.toString().trimmed().isEmpty());
    if (blank) {
      stored = com::Variant::null();
    } else {
      try {
        stored = com::Variant(value.toDate());
      } catch (const com::Error&) {
        // toDate's com::Error is replaced by 3421, the engine's conversion number.
        raise(dberr::kConversion);
      }
    }
  } else if (value.isEmpty()) {
    // Non-date fields store Empty as Null and every other value as given.
    stored = com::Variant::null();
  }
  d_->buffer[field] = stored;
  d_->changed[field] = true;
}

// These Field methods forward to the recordset by index, whose range Fields() checked when the
// handle was made.
QString Field::Name() const { return recordset_->FieldName(index_); }
bool Field::IsDate() const { return recordset_->fieldIsDate(index_); }
com::Variant Field::Value() const { return recordset_->fieldValue(index_); }
void Field::setValue(const com::Variant& value) { recordset_->setFieldValue(index_, value); }

}  // namespace data
