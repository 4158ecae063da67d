/*
 * The data control: a navigation bar that owns one Recordset and the list of bound text boxes. The
 * recordset calls beforeLeave_ before leaving a record and beforeUpdate_ at Update, which lead to
 * writeBoundEdits and pullBoundEdits. Its currentChanged signal refreshes the boxes and emits
 * Reposition. writeBoundEdits emits Validate, then runs Edit and Update, and that Update pulls the
 * boxes' text into the buffer. Failures in work the program did not call go to reportError, where
 * an Error handler may suppress the message box.
 */
#include "platform/data/DataControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>

#include "platform/com/Error.h"
#include "platform/data/BoundTextBox.h"
#include "platform/data/DataErrors.h"
#include "platform/data/Table.h"
#include "platform/data/ValueText.h"
#include "platform/forms/Interaction.h"

namespace data {

struct DataControl::State {
  QString connect;
  QString databaseName;
  QString recordSource;
  std::unique_ptr<data::Recordset> recordset;
  // QPointer entries read as null once a box is destroyed, so every loop skips them.
  std::vector<QPointer<BoundTextBox>> boxes;
  QLabel* caption = nullptr;
  // Raised while writeBoundEdits runs Update, so a leave hook called during that Update does not
  // start a second write.
  bool writing = false;
};

DataControl::DataControl(QWidget* parent) : QWidget(parent), d_(std::make_unique<State>()) {
  // The hooks are cleared again in the destructor before the recordset itself is destroyed with
  // d_.
  d_->recordset.reset(new data::Recordset(this));
  d_->recordset->beforeLeave_ = [this](int action) { writeBoundEdits(action); };
  d_->recordset->beforeUpdate_ = [this] { pullBoundEdits(); };
  connect(d_->recordset.get(), &data::Recordset::currentChanged, this, [this] {
    showCurrentRecord();
    emit Reposition();
  });

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto addButton = [&](QStyle::StandardPixmap icon, const QString& tip, int action) {
    auto* button = new QToolButton(this);
    button->setIcon(style()->standardIcon(icon));
    button->setToolTip(tip);
    // Each button carries its vbDataAction value to navigate.
    connect(button, &QToolButton::clicked, this, [this, action] { navigate(action); });
    layout->addWidget(button);
  };
  addButton(QStyle::SP_MediaSkipBackward, tr("First record"), vbDataActionMoveFirst);
  addButton(QStyle::SP_MediaSeekBackward, tr("Previous record"), vbDataActionMovePrevious);
  d_->caption = new QLabel(this);
  d_->caption->setFrameShape(QFrame::StyledPanel);
  d_->caption->setMinimumWidth(60);
  // The caption has stretch factor 1, so it takes the spare width between the buttons.
  layout->addWidget(d_->caption, 1);
  addButton(QStyle::SP_MediaSeekForward, tr("Next record"), vbDataActionMoveNext);
  addButton(QStyle::SP_MediaSkipForward, tr("Last record"), vbDataActionMoveLast);
}

DataControl::~DataControl() {
  try {
    if (d_->recordset->isOpen()) writeBoundEdits(vbDataActionUnload);
  } catch (const com::Error& e) {
    reportError(e.number, e.description);
  }
  d_->recordset->beforeLeave_ = nullptr;
  d_->recordset->beforeUpdate_ = nullptr;
  // Each live box forgets this control, so the box's own destructor does not write through it or
  // unbind from it.
  for (const auto& box : d_->boxes) {
    if (box) box->source_ = nullptr;
  }
}

QString DataControl::Connect() const { return d_->connect; }
void DataControl::setConnect(const QString& connect) { d_->connect = connect; }
QString DataControl::DatabaseName() const { return d_->databaseName; }
void DataControl::setDatabaseName(const QString& path) { d_->databaseName = path; }
QString DataControl::RecordSource() const { return d_->recordSource; }
void DataControl::setRecordSource(const QString& table) { d_->recordSource = table; }
QString DataControl::Caption() const { return d_->caption->text(); }
void DataControl::setCaption(const QString& caption) { d_->caption->setText(caption); }

void DataControl::Refresh() {
  if (d_->recordset->isOpen()) writeBoundEdits(vbDataActionClose);
  // The new file is opened and read before the old one is let go: a failure leaves the old open.
  d_->recordset->open(Table::open(d_->databaseName, d_->recordSource));
}

data::Recordset& DataControl::Recordset() {
  if (!d_->recordset->isOpen()) data::raise(dberr::kObjectNotSet);
  return *d_->recordset;
}

data::Recordset* DataControl::records() const { return d_->recordset.get(); }

bool DataControl::IsOpen() const { return d_->recordset->isOpen(); }

void DataControl::Close() {
  if (!d_->recordset->isOpen()) return;
  writeBoundEdits(vbDataActionClose);
  d_->recordset->close();
}

void DataControl::UpdateRecord() {
  data::Recordset& rs = Recordset();
  // Without an open edit, an edit is started only if some box changed; with no changes the record
  // is not touched.
  if (rs.EditMode() == dbEditNone) {
    bool any = false;
    for (const auto& box : d_->boxes) any |= box && box->DataChanged();
    if (!any) return;
    rs.Edit();
  }
  rs.Update();
}

void DataControl::UpdateControls() { showCurrentRecord(); }

void DataControl::bind(BoundTextBox* box) {
  // Binding a box twice keeps one entry.
  for (const auto& b : d_->boxes) {
    if (b == box) return;
  }
  d_->boxes.emplace_back(box);
}

void DataControl::unbind(BoundTextBox* box) {
  // Also sweeps out boxes already destroyed.
  std::erase_if(d_->boxes, [box](const QPointer<BoundTextBox>& b) { return !b || b == box; });
}

void DataControl::writeBoundEdits(int action) {
  data::Recordset& rs = *d_->recordset;
  if (d_->writing || !rs.isOpen()) return;
  bool save = true;
  // Validate is emitted even when no box changed, so a handler sees every leave.
  emit Validate(action, &save);
  bool any = false;
  for (const auto& box : d_->boxes) any |= box && box->DataChanged() && !box->DataField().isEmpty();
  if (!any) return;
  // With save refused, or with no record and no edit buffer, the changes are dropped by clearing
  // every box's flag.
  if (!save || (rs.EditMode() == dbEditNone && !rs.HasCurrentRecord())) {
    // Dropped by the program, or nothing to write them to (after a delete, at EOF).
    for (const auto& box : d_->boxes) {
      if (box) box->setDataChanged(false);
    }
    return;
  }
  // The rollback lowers writing again even if Edit or Update raises.
  const QScopedValueRollback writing(d_->writing, true);
  if (rs.EditMode() == dbEditNone) rs.Edit();
  rs.Update();  // takes the boxes' text through pullBoundEdits
}

void DataControl::pullBoundEdits() {
  data::Recordset& rs = *d_->recordset;
  for (const auto& box : d_->boxes) {
    if (!box || !box->DataChanged() || box->DataField().isEmpty()) continue;
    const int field = rs.FieldIndex(box->DataField());
    // An unknown field name raises here, inside Update, and so aborts that Update.
    if (field < 0) data::raise(dberr::kItemNotFound);
    rs.setFieldValue(field, com::Variant(box->Text()));
  }
}

void DataControl::showCurrentRecord() {
  data::Recordset& rs = *d_->recordset;
  for (const auto& box : d_->boxes) {
    if (!box) continue;
    QString text;
    if (rs.isOpen() && !box->DataField().isEmpty()) {
      const int field = rs.FieldIndex(box->DataField());
      // The box is cleared when the field is unknown, or when there is neither a current record
      // nor an AddNew buffer.
      if (field >= 0 && (rs.HasCurrentRecord() || rs.EditMode() == dbEditAdd)) text = valueText(rs.fieldValue(field));
    }
    box->showValue(text);
  }
}

void DataControl::navigate(int action) {
  try {
    data::Recordset& rs = Recordset();
    // With no records, the buttons do nothing.
    if (rs.RecordCount() == 0) return;
    const int last = rs.RecordCount() - 1;
    const int at = rs.AbsolutePosition();
    switch (action) {
      case vbDataActionMoveFirst: rs.MoveFirst(); break;
      case vbDataActionMoveLast: rs.MoveLast(); break;
      // The buttons stop on the first and last record rather than leaving the records.
      case vbDataActionMoveNext: at >= last ? rs.MoveLast() : rs.MoveNext(); break;
      case vbDataActionMovePrevious: at <= 0 ? rs.MoveFirst() : rs.MovePrevious(); break;
      default: break;
    }
  } catch (const com::Error& e) {
    reportError(e.number, e.description);
  }
}

void DataControl::reportError(int number, const QString& description) {
  // A handler that leaves the response at its default gets the message box; vbDataErrContinue
  // silences it.
  int response = vbDataErrDisplay;
  emit Error(number, &response);
  if (response == vbDataErrDisplay) forms::MsgBox(description, forms::vbExclamation);
}

}  // namespace data
