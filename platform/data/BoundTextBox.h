#pragma once
// A text box that may be bound to a field of a data control's current record: it shows the
// field's value (dates in the short-date form "M/d/yyyy", Null as ""), shows "" with no current
// record and the empty record after AddNew, and marks its text changed when the user or code
// changes it; the data control then writes it back (see DataControl).
//
// A multi-line box gives and takes CRLF line ends (Text() returns "a\r\nb" for two lines).
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/data/DataControl.h"

class QLineEdit;
class QPlainTextEdit;

namespace data {

class DataControl;

class BoundTextBox : public QWidget {
  Q_OBJECT
 public:
  explicit BoundTextBox(QWidget* parent = nullptr, bool multiLine = false);
  ~BoundTextBox() override;

  QString Text() const;
  void setText(const QString& text);
  bool MultiLine() const { return multiLine_; }
  bool Locked() const;
  void setLocked(bool locked);

  // Binding: the data control and the field name (case-insensitive).
  DataControl* DataSource() const { return source_; }
  void setDataSource(DataControl* source);
  QString DataField() const { return field_; }
  void setDataField(const QString& field);
  // True when the text changed since the record was shown.
  bool DataChanged() const { return changed_; }
  void setDataChanged(bool changed) { changed_ = changed; }

  void SetFocus();

 signals:
  void Change();
  void DblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class DataControl;
  void showValue(const QString& text);  // from the record: not a change
  void textEdited();

  bool multiLine_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QPointer<DataControl> source_;
  QString field_;
  bool changed_ = false;
  bool showing_ = false;
};

}  // namespace data
