/*
 * A bound text box: a QWidget around either a QPlainTextEdit or a QLineEdit, chosen once at
 * construction. The data control pushes record values in through showValue, which does not count
 * as a change. Any other text change, by the user or through setText, sets changed_ and emits
 * Change. On destruction, a pending change is written back through the data control before the box
 * unbinds.
 */
#include "platform/data/BoundTextBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/com/Error.h"
#include "platform/data/DataControl.h"

namespace data {
namespace {

// The plain text editor holds bare LF line ends. Text() converts them to CRLF and setText converts
// back, so "a\r\nb" and "a\rb" both show as two lines.
QString toCrLf(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

QString toLf(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace

BoundTextBox::BoundTextBox(QWidget* parent, bool multiLine) : QWidget(parent), multiLine_(multiLine) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* editor;
  if (multiLine_) {
    memo_ = new QPlainTextEdit(this);
    // textChanged also fires for changes made by code, which is why showValue raises showing_
    // around its own setText.
    connect(memo_, &QPlainTextEdit::textChanged, this, &BoundTextBox::textEdited);
    // Double clicks reach the plain text edit's viewport rather than the editor itself, so the
    // filter is installed there.
    memo_->viewport()->installEventFilter(this);
    editor = memo_;
  } else {
    line_ = new QLineEdit(this);
    connect(line_, &QLineEdit::textChanged, this, &BoundTextBox::textEdited);
    line_->installEventFilter(this);
    editor = line_;
  }
  layout->addWidget(editor);
  setFocusProxy(editor);
}

BoundTextBox::~BoundTextBox() {
  if (!source_) return;
  // The box may go before its data control when the form closes: its edit is written first.
  if (changed_) {
    // The edit is written for an unload; a failure goes to the Error event instead of escaping the
    // destructor.
    try {
      source_->writeBoundEdits(vbDataActionUnload);
    } catch (const com::Error& e) {
      source_->reportError(e.number, e.description);
    }
  }
  source_->unbind(this);
}

QString BoundTextBox::Text() const { return multiLine_ ? toCrLf(memo_->toPlainText()) : line_->text(); }

void BoundTextBox::setText(const QString& text) {
  // Equal text is ignored, so no textChanged fires and the changed flag is left as it was.
  if (text == Text()) return;
  if (multiLine_) {
    memo_->setPlainText(toLf(text));
  } else {
    line_->setText(text);
  }
}

bool BoundTextBox::Locked() const { return multiLine_ ? memo_->isReadOnly() : line_->isReadOnly(); }

void BoundTextBox::setLocked(bool locked) {
  if (multiLine_) {
    memo_->setReadOnly(locked);
  } else {
    line_->setReadOnly(locked);
  }
}

void BoundTextBox::setDataSource(DataControl* source) {
  // Binding again to the same control does nothing; a new binding shows the current record at
  // once.
  if (source_ == source) return;
  if (source_) source_->unbind(this);
  source_ = source;
  if (source_) {
    source_->bind(this);
    source_->showCurrentRecord();
  }
}

void BoundTextBox::setDataField(const QString& field) {
  field_ = field;
  if (source_) source_->showCurrentRecord();
}

void BoundTextBox::SetFocus() { setFocus(Qt::OtherFocusReason); }

void BoundTextBox::showValue(const QString& text) {
  showing_ = true;
  setText(text);
  showing_ = false;
  // Cleared after setText as well, because equal text returns early and would otherwise keep a
  // user's earlier change marked.
  changed_ = false;
}

void BoundTextBox::textEdited() {
  if (!showing_) changed_ = true;
  emit Change();
}

bool BoundTextBox::eventFilter(QObject* watched, QEvent* event) {
  // Emits DblClick but passes the event on, so the editor still handles it.
  if (event->type() == QEvent::MouseButtonDblClick) emit DblClick();
  return QWidget::eventFilter(watched, event);
}

}  // namespace data
