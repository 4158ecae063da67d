#pragma once
// The design-time page of the about control: AppName, Version, HiddenMenuPass, SpecialThanks and
// ShowSpecialThanks.
#include "platform/com/PropertyPage.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace about {

class About;

class AboutPropertyPage : public com::PropertyPage {
  Q_OBJECT

 public:
  AboutPropertyPage(About& about, QWidget* parent = nullptr);

 protected:
  void readFields() override;
  void writeFields() override;

 private:

  About& about_;
  QLineEdit* txtAppName_;
  QLineEdit* txtVersion_;
  QLineEdit* txtHiddenMenuPass_;
  QPlainTextEdit* txtSpecialThanks_;
  QCheckBox* chkShowSpecialThanks_;
};

}  // namespace about
