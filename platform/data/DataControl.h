#pragma once
// The data control: opens one table of a database file (SQLite, in place of the classic engine)
// and keeps its recordset, to which text boxes and a grid are bound. Shown as a small navigation
// bar (first, previous, caption, next, last); programs often keep it hidden.
//
//   Data1.setConnect("Access");              // kept for the programs; any value is accepted
//   Data1.setDatabaseName(path);
//   Data1.setRecordSource("Addresses");      // a table
//   Data1.Refresh();                         // opens; raises com::Error on failure
//   Data1.Recordset().AddNew(); ...
//
// Refresh of a file that does not exist, is not a database or lacks the table raises (3024, 3343,
// 3078), never creates or writes the file, and leaves the previous file and recordset open.
// Files are kept in the rollback journal mode (never WAL), so a closed file is complete on its
// own and may be copied; call Close() before a program copies a file over the open one.
//
// Bound text boxes: before any move, AddNew, Refresh, Close or the control's destruction, the
// boxes whose text changed (by the user or by code) are written into the current record (or the
// AddNew record); at Recordset().Update() their changed text goes into the buffer being updated.
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/data/Recordset.h"

class QLabel;
class QToolButton;

namespace data {

class BoundTextBox;
class BoundGrid;
class Column;

// Actions passed to Validate.
enum : int {
  vbDataActionCancel = 0,
  vbDataActionMoveFirst = 1,
  vbDataActionMovePrevious = 2,
  vbDataActionMoveNext = 3,
  vbDataActionMoveLast = 4,
  vbDataActionAddNew = 5,
  vbDataActionUpdate = 6,
  vbDataActionDelete = 7,
  vbDataActionFind = 8,
  vbDataActionBookmark = 9,
  vbDataActionClose = 10,
  vbDataActionUnload = 11,
};
// Responses of the Error event.
enum : int { vbDataErrContinue = 0, vbDataErrDisplay = 1 };

class DataControl : public QWidget {
  Q_OBJECT
 public:
  explicit DataControl(QWidget* parent = nullptr);
  ~DataControl() override;  // writes pending bound edits (errors go to the Error event), closes

  QString Connect() const;
  void setConnect(const QString& connect);
  // Takes effect at the next Refresh.
  QString DatabaseName() const;
  void setDatabaseName(const QString& path);
  QString RecordSource() const;
  void setRecordSource(const QString& table);
  QString Caption() const;
  void setCaption(const QString& caption);

  // Opens DatabaseName/RecordSource (again) and makes the first record current.
  void Refresh();
  // The open table's records; raises 91 when no file is open.
  data::Recordset& Recordset();
  bool IsOpen() const;
  // Writes pending bound edits, then closes the file (bound boxes and grid show nothing).
  void Close();

  // Writes the bound boxes' changed text into the current record now.
  void UpdateRecord();
  // Shows the current record in the bound boxes again, dropping their changes.
  void UpdateControls();

 signals:
  // The current record changed.
  void Reposition();
  // Before the current record is left (action: vbDataAction...); a handler may set *save to
  // false to drop the bound boxes' changes instead of writing them.
  void Validate(int action, bool* save);
  // A failure in work no code of the program called (the navigation buttons, writing bound
  // edits at destruction): *response vbDataErrDisplay (the default) shows the description in a
  // message box, vbDataErrContinue shows nothing.
  void Error(int dataErr, int* response);

 private:
  friend class BoundTextBox;
  friend class BoundGrid;
  friend class Column;
  friend class data::Recordset;

  data::Recordset* records() const;  // also while closed
  void bind(BoundTextBox* box);
  void unbind(BoundTextBox* box);
  // Before leaving the current record: Validate, then write the changed bound boxes.
  void writeBoundEdits(int action);
  // At Update: changed bound boxes into the buffer.
  void pullBoundEdits();
  void showCurrentRecord();
  void navigate(int action);
  void reportError(int number, const QString& description);

  struct State;
  std::unique_ptr<State> d_;
};

}  // namespace data
