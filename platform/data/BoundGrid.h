#pragma once
// A read-only grid bound to a data control: one line per record in stored order and the current
// record as its current row.
//
// Row() is the current record's absolute position (0 .. RecordCount - 1; RecordCount at Eof, -1
// at Bof and after a Delete); setRow() moves the data control's current record, also while the
// grid is hidden or disabled, and raises 6148 outside 0 .. RecordCount - 1. RowColChange fires
// whenever the current row or column changes, whether the user, setRow() or a recordset move made
// by code changed it, and when another record comes to the same row (a Delete and MoveFirst, a
// Refresh); setting Row to the row it has fires nothing.
//
// Columns: one per field (caption = field name) unless the program adds its own with AddColumn.
// Columns(i).Text() is the current record's text in that column ("" with no current record);
// setText() writes into the recordset's AddNew/Edit buffer (raises 3020 outside AddNew/Edit).
#include <QPointer>
#include <QString>
#include <QTableView>
#include <memory>
#include <vector>

#include "platform/com/Variant.h"
#include "platform/data/DataControl.h"

namespace data {

class DataControl;
class BoundGrid;

class Column {
 public:
  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  QString DataField() const { return field_; }
  void setDataField(const QString& field);
  // "" (the value as text), "Short Date" (M/d/yyyy), "Long Date" (Sunday, January 5, 2025) or
  // "General Date".
  QString NumberFormat() const { return format_; }
  void setNumberFormat(const QString& format);

  QString Text() const;
  void setText(const QString& text);
  com::Variant Value() const;

 private:
  friend class BoundGrid;
  Column(BoundGrid* grid, QString field, QString caption) : grid_(grid), field_(field), caption_(caption) {}
  BoundGrid* grid_;
  QString field_;
  QString caption_;
  QString format_;
};

class BoundGrid : public QTableView {
  Q_OBJECT
 public:
  explicit BoundGrid(QWidget* parent = nullptr);
  ~BoundGrid() override;

  DataControl* DataSource() const;
  void setDataSource(DataControl* source);

  int Row() const;
  void setRow(int row);
  int Col() const;
  void setCol(int col);

  int ColumnCount() const;
  Column& Columns(int index);  // raises 3265 for an index out of range
  // Replaces the automatic one-per-field columns with the program's own.
  Column& AddColumn(const QString& dataField, const QString& caption, const QString& numberFormat = {});
  void ClearColumns();  // back to one column per field

  // Reads the records again from the recordset.
  void Refresh();

 signals:
  void RowColChange(int lastRow, int lastCol);

 private:
  friend class Column;
  class Model;
  void followRecordset();
  void userSelected(int row, int col);
  void resetModel();
  QString columnText(const Column& column, int position) const;
  int fieldOf(const Column& column) const;

  std::unique_ptr<Model> model_;
  std::vector<std::unique_ptr<Column>> columns_;
  bool customColumns_ = false;
  QPointer<DataControl> source_;
  int row_ = -1;
  std::pair<int, qint64> record_{0, -1};
  int col_ = 0;
  bool following_ = false;
};

}  // namespace data
