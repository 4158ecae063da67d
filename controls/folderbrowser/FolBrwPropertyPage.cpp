/*
 * Design-time page with one line edit bound to the control's Title: the field is filled from the
 * control, edits mark the page changed, and applying writes the text back through setTitle.
 */
#include "controls/folderbrowser/FolBrwPropertyPage.h"

#include <QFormLayout>
#include <QLineEdit>

#include "controls/folderbrowser/FolBrw.h"

namespace folbrw {

FolBrwPropertyPage::FolBrwPropertyPage(FolBrw& folbrw, QWidget* parent)
    : com::PropertyPage(parent), folbrw_(folbrw), txtTitle_(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("Folder Browser"));
  txtTitle_->setObjectName(QStringLiteral("txtTitle"));
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Title:"), txtTitle_);
  // The field is filled before textChanged is connected, so the initial load does not mark the
  // page changed.
  readBack();
  connect(txtTitle_, &QLineEdit::textChanged, this, &FolBrwPropertyPage::markChanged);
}

void FolBrwPropertyPage::readFields() { txtTitle_->setText(folbrw_.title()); }

void FolBrwPropertyPage::writeFields() {
  folbrw_.setTitle(txtTitle_->text());
}

}  // namespace folbrw
