#pragma once
// The search form: which field, what text; OK or Cancel.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rolodane {

class frmSearch : public QDialog {
  Q_OBJECT
 public:
  explicit frmSearch(QWidget* owner);

  // True unless the form was left with OK.
  bool Cancel = true;

  QComboBox* cmbSearchType;
  QLineEdit* txtSearch;
  QPushButton* OKButton;
  QPushButton* CancelButton;

 private:
  void Form_Load();
};

}  // namespace rolodane
