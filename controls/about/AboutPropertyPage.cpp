/*
 * Design-time page that edits the about control's four text properties and its credits flag
 * through the control's public accessors; the logos are not on it. The constructor builds the
 * form, fills it once, and only then connects every field to markChanged. readFields copies the
 * control's values into the fields, and writeFields pushes all five back through the setters.
 */
#include "controls/about/AboutPropertyPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "controls/about/About.h"

namespace about {

// All widgets are children of the page, so they are deleted with it; about_ is a reference, so the
// control must outlive the page.
AboutPropertyPage::AboutPropertyPage(About& about, QWidget* parent)
    : com::PropertyPage(parent),
      about_(about),
      txtAppName_(new QLineEdit(this)),
      txtVersion_(new QLineEdit(this)),
      txtHiddenMenuPass_(new QLineEdit(this)),
      txtSpecialThanks_(new QPlainTextEdit(this)),
      chkShowSpecialThanks_(new QCheckBox(QStringLiteral("ShowSpecialThanks"), this)) {
  setWindowTitle(QStringLiteral("About Box"));
  txtAppName_->setObjectName(QStringLiteral("txtAppName"));
  txtVersion_->setObjectName(QStringLiteral("txtVersion"));
  txtHiddenMenuPass_->setObjectName(QStringLiteral("txtHiddenMenuPass"));
  txtSpecialThanks_->setObjectName(QStringLiteral("txtSpecialThanks"));
  chkShowSpecialThanks_->setObjectName(QStringLiteral("chkShowSpecialThanks"));

  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("AppName:"), txtAppName_);
  layout->addRow(QStringLiteral("Version:"), txtVersion_);
  layout->addRow(QStringLiteral("HiddenMenuPass:"), txtHiddenMenuPass_);
  layout->addRow(QStringLiteral("SpecialThanks:"), txtSpecialThanks_);
  layout->addRow(chkShowSpecialThanks_);

  // The fields are filled before the connects below, so loading the control's values does not mark
  // the page as changed; the test expects changed to be false right after construction.
  readBack();
  for (QLineEdit* edit : {txtAppName_, txtVersion_, txtHiddenMenuPass_})
    connect(edit, &QLineEdit::textChanged, this, &AboutPropertyPage::markChanged);
  connect(txtSpecialThanks_, &QPlainTextEdit::textChanged, this, &AboutPropertyPage::markChanged);
  connect(chkShowSpecialThanks_, &QCheckBox::toggled, this, &AboutPropertyPage::markChanged);
}

void AboutPropertyPage::readFields() {
  txtAppName_->setText(about_.appName());
  txtVersion_->setText(about_.version());
  txtHiddenMenuPass_->setText(about_.hiddenMenuPass());
  txtSpecialThanks_->setPlainText(about_.specialThanks());
  chkShowSpecialThanks_->setChecked(about_.showSpecialThanks());
}

// Every setter runs on apply, whether its field changed or not, so each one reports
// propertyChanged for its name.
void AboutPropertyPage::writeFields() {
  about_.setAppName(txtAppName_->text());
  about_.setVersion(txtVersion_->text());
  about_.setHiddenMenuPass(txtHiddenMenuPass_->text());
  about_.setSpecialThanks(txtSpecialThanks_->toPlainText());
  about_.setShowSpecialThanks(chkShowSpecialThanks_->isChecked());
}

}  // namespace about
