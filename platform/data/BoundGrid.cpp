/*
 * Implements the bound grid. A private table model reads counts and cells straight from the data
 * control's recordset, Column objects give the field, caption and format of each column, and
 * BoundGrid keeps row_ and col_ in step with the recordset's current record. Recordset signals
 * drive resetModel and followRecordset. User clicks come in through userSelected, which moves the
 * recordset and lets its currentChanged signal update the row. following_ is raised while the grid
 * sets its own current index, so those changes are not taken as user selections.
 */
#include "platform/data/BoundGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>

#include "platform/com/Error.h"
#include "platform/data/DataControl.h"
#include "platform/data/DataErrors.h"
#include "platform/data/ValueText.h"

namespace data {

// Keeps no data of its own: every count, cell and caption is read from the grid on each request,
// so an empty begin/end reset is enough to show new records or columns.
class BoundGrid::Model : public QAbstractTableModel {
 public:
  explicit Model(BoundGrid* grid) : grid_(grid) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    // No rows while unbound or closed, and none under any child index, so the table stays flat.
    if (parent.isValid() || !grid_->source_ || !grid_->source_->IsOpen()) return 0;
    return grid_->source_->records()->RecordCount();
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(grid_->columns_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // Cells are read by absolute position through columnText; drawing a row does not move the
    // current record.
    return grid_->columnText(*grid_->columns_[index.column()], index.row());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // Only horizontal display captions come from here; vertical headers and other roles get an
    // empty value.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= columnCount()) return {};
    return grid_->columns_[section]->Caption();
  }
  void reset() {
    beginResetModel();
    endResetModel();
  }
  // Marks every caption changed; with no columns the range is 0 to 0.
  void headerChanged() { emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1)); }

 private:
  BoundGrid* grid_;
};

// A caption touches only the header, so headerDataChanged is enough and the cells are left alone.
void Column::setCaption(const QString& caption) {
  caption_ = caption;
  grid_->model_->headerChanged();
}

// A new field changes every cell of the column, so the whole model is reset.
void Column::setDataField(const QString& field) {
  field_ = field;
  grid_->resetModel();
}

void Column::setNumberFormat(const QString& format) {
  format_ = format;
  grid_->resetModel();
}

QString Column::Text() const {
  const DataControl* source = grid_->source_;
  if (!source || !source->IsOpen()) return {};
  Recordset* rs = source->records();
  // An open AddNew buffer counts as a record even without a current record, so the column shows
  // the pending new value.
  if (!rs->HasCurrentRecord() && rs->EditMode() != dbEditAdd) return {};
  const int field = grid_->fieldOf(*this);
  if (field < 0) return {};
  return valueText(rs->Fields(field).Value(), format_);
}

// Recordset() on the data control raises kObjectNotSet when the file is closed, so a closed but
// bound grid also raises here.
void Column::setText(const QString& text) {
  if (!grid_->source_) data::raise(dberr::kObjectNotSet);
  Recordset& rs = grid_->source_->Recordset();
  const int field = grid_->fieldOf(*this);
  if (field < 0) data::raise(dberr::kItemNotFound);
  rs.Fields(field).setValue(com::Variant(text));
}

com::Variant Column::Value() const {
  if (!grid_->source_) data::raise(dberr::kObjectNotSet);
  Recordset& rs = grid_->source_->Recordset();
  // With neither a current record nor an AddNew buffer, the result is Null rather than an error.
  if (!rs.HasCurrentRecord() && rs.EditMode() != dbEditAdd) return com::Variant::null();
  const int field = grid_->fieldOf(*this);
  if (field < 0) data::raise(dberr::kItemNotFound);
  return rs.Fields(field).Value();
}

// The currentChanged connection must follow setModel, because selectionModel() is the one created
// for the model just set.
BoundGrid::BoundGrid(QWidget* parent) : QTableView(parent), model_(std::make_unique<Model>(this)) {
  setModel(model_.get());
  setEditTriggers(QAbstractItemView::NoEditTriggers);  // read-only for the user
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(false);
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize() + 4);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            // Changes the grid makes itself are screened out by following_, so only the user's
            // moves reach userSelected.
            if (!following_ && current.isValid()) userSelected(current.row(), current.column());
          });
}

BoundGrid::~BoundGrid() {
  // The view must let go of the model before the model goes.
  setModel(nullptr);
}

DataControl* BoundGrid::DataSource() const { return source_; }

void BoundGrid::setDataSource(DataControl* source) {
  // Every connection from the old recordset to this grid is dropped first, so it can no longer
  // reset or move this grid.
  if (source_) disconnect(source_->records(), nullptr, this, nullptr);
  source_ = source;
  if (source_) {
    connect(source_->records(), &Recordset::recordsChanged, this, &BoundGrid::resetModel);
    connect(source_->records(), &Recordset::currentChanged, this, &BoundGrid::followRecordset);
  }
  resetModel();
}

int BoundGrid::Row() const { return row_; }

void BoundGrid::setRow(int row) {
  // Only the recordset is moved here; row_ and RowColChange follow through its currentChanged
  // signal into followRecordset.
  if (!source_ || !source_->IsOpen() || row < 0 || row >= source_->records()->RecordCount()) data::raise(dberr::kInvalidRow);
  source_->records()->setAbsolutePosition(row);
}

int BoundGrid::Col() const { return col_; }

void BoundGrid::setCol(int col) {
  if (col < 0 || col >= ColumnCount()) data::raise(dberr::kItemNotFound);
  // Setting the column the grid already has fires nothing.
  if (col == col_) return;
  const int last = col_;
  col_ = col;
  following_ = true;
  // For example, with row_ 2 and col_ 0, setCol(1) selects cell (2, 1) and emits RowColChange(2,
  // 0); with no row shown, only the signal fires.
  if (row_ >= 0 && row_ < model_->rowCount()) setCurrentIndex(model_->index(row_, col_));
  following_ = false;
  emit RowColChange(row_, last);
}

int BoundGrid::ColumnCount() const { return static_cast<int>(columns_.size()); }

Column& BoundGrid::Columns(int index) {
  if (index < 0 || index >= ColumnCount()) data::raise(dberr::kItemNotFound);
  return *columns_[index];
}

Column& BoundGrid::AddColumn(const QString& dataField, const QString& caption, const QString& numberFormat) {
  // The first AddColumn drops the automatic per-field columns; later ones append.
  if (!customColumns_) {
    columns_.clear();
    customColumns_ = true;
  }
  columns_.push_back(std::unique_ptr<Column>(new Column(this, dataField, caption)));
  columns_.back()->format_ = numberFormat;
  resetModel();
  return *columns_.back();
}

void BoundGrid::ClearColumns() {
  customColumns_ = false;
  columns_.clear();
  resetModel();
}

void BoundGrid::Refresh() { resetModel(); }

void BoundGrid::resetModel() {
  if (!customColumns_) {
    // One column per field, named after it; kept when the fields are the same, so a caption or
    // format the program set survives a Refresh.
    QStringList names;
    if (source_ && source_->IsOpen()) {
      Recordset* rs = source_->records();
      for (int i = 0; i < rs->FieldCount(); ++i) names << rs->FieldName(i);
    }
    QStringList have;
    for (const auto& c : columns_) have << c->field_;
    if (have != names) {
      columns_.clear();
      for (const QString& name : names) columns_.push_back(std::unique_ptr<Column>(new Column(this, name, name)));
    }
  }
  // Clamps the column after the columns shrink: with col_ 4 and three columns it becomes 2, and
  // with no columns it becomes 0.
  if (col_ >= ColumnCount()) col_ = std::max(0, ColumnCount() - 1);
  // The reset moves the view's current index without any user action, so following_ is raised
  // around it.
  following_ = true;
  model_->reset();
  following_ = false;
  // After a reset, another record may sit at the same row, so the current row and record key are
  // worked out again.
  followRecordset();
}

void BoundGrid::followRecordset() {
  int row = -1;
  std::pair<int, qint64> record{0, -1};
  if (source_ && source_->IsOpen()) {
    Recordset* rs = source_->records();
    // No row after a delete: the next move is a row change even to the same row number.
    if (rs->HasCurrentRecord() || rs->Eof() || rs->Bof()) row = rs->AbsolutePosition();
    record = rs->currentRecordKey();
  }
  following_ = true;
  // A row outside the shown rows (Bof, Eof, no record) clears the selection instead, and the
  // column is clamped into range.
  if (row >= 0 && row < model_->rowCount()) {
    setCurrentIndex(model_->index(row, std::min(col_, std::max(0, ColumnCount() - 1))));
  } else {
    selectionModel()->clearSelection();
  }
  following_ = false;
  // Comparing the record key as well as the row lets a different record at the same row number
  // still fire RowColChange.
  if (row != row_ || record != record_) {
    const int last = row_;
    row_ = row;
    record_ = record;
    emit RowColChange(last, col_);
  }
}

// The clicked column is stored first, so the RowColChange fired by the recordset's move carries
// it. A refused move is reported through the data control's Error event, and the grid goes back to
// the recordset's row.
void BoundGrid::userSelected(int row, int col) {
  const int lastCol = col_;
  col_ = col;
  if (row != row_) {
    try {
      setRow(row);  // fires RowColChange through the recordset's move
    } catch (const com::Error& e) {
      source_->reportError(e.number, e.description);
      followRecordset();
    }
  } else if (col != lastCol) {
    // Same row, new column: only a column change to report, with the column left behind.
    emit RowColChange(row_, lastCol);
  }
}

QString BoundGrid::columnText(const Column& column, int position) const {
  if (!source_) return {};
  const int field = fieldOf(column);
  if (field < 0) return {};
  return valueText(source_->records()->valueAt(position, field), column.format_);
}

// A negative result means the column's field cannot be read; callers show nothing or raise
// kItemNotFound.
int BoundGrid::fieldOf(const Column& column) const {
  if (!source_ || !source_->IsOpen()) return -1;
  return source_->records()->FieldIndex(column.field_);
}

}  // namespace data
