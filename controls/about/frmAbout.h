#pragma once
// The about box: product name, version, platform, logo, credits and the hidden-options password box.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;

namespace about {

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* owner = nullptr);

  void fill(const QString& appName, const QString& version, const QString& specialThanks, const QImage& logo,
            const QString& hiddenPass);
  // With the credits shown the form and its frame grow by the credits label's height.
  void sizeForCredits(bool showSpecialThanks);

  QString HiddenPass;
  bool PassRight = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void txtPass_KeyPress(QKeyEvent* event);

  QFrame* fraMainFrame;
  QLabel* Image1;
  QLabel* lblProductName;
  QLabel* lblVersion;
  QLabel* lblPlatform;
  QLabel* lblCompany;
  QLabel* lblQuote;
  QLabel* lblHint;
  QLabel* lblSpecial;
  QLineEdit* txtPass;
};

}  // namespace about
