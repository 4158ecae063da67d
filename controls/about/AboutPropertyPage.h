#pragma once
// The design-time page of the about control: AppName, Version, HiddenMenuPass, SpecialThanks and
// ShowSpecialThanks.
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace about {

class About;

class AboutPropertyPage : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool changed READ changed)

 public:
  AboutPropertyPage(About& about, QWidget* parent = nullptr);
  bool changed() const { return changed_; }

 public slots:
  // Writes the fields to the control and raises `applied`.
  void apply();

 signals:
  void applied();

 private:
  void readBack();
  void markChanged() { changed_ = true; }

  About& about_;
  QLineEdit* txtAppName_;
  QLineEdit* txtVersion_;
  QLineEdit* txtHiddenMenuPass_;
  QPlainTextEdit* txtSpecialThanks_;
  QCheckBox* chkShowSpecialThanks_;
  bool changed_ = false;
};

}  // namespace about
