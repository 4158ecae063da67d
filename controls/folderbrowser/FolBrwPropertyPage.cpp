#include "controls/folderbrowser/FolBrwPropertyPage.h"

#include <QFormLayout>
#include <QLineEdit>

#include "controls/folderbrowser/FolBrw.h"

namespace folbrw {

FolBrwPropertyPage::FolBrwPropertyPage(FolBrw& folbrw, QWidget* parent)
    : QWidget(parent), folbrw_(folbrw), txtTitle_(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("Folder Browser"));
  txtTitle_->setObjectName(QStringLiteral("txtTitle"));
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Title:"), txtTitle_);
  txtTitle_->setText(folbrw_.title());
  connect(txtTitle_, &QLineEdit::textChanged, this, [this] { changed_ = true; });
}

void FolBrwPropertyPage::apply() {
  folbrw_.setTitle(txtTitle_->text());
  changed_ = false;
  emit applied();
}

}  // namespace folbrw
