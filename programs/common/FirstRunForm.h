#pragma once
// The first start's "Welcome" form of the programs that keep their data in a file: a welcome text
// and two buttons, one to create a new file and one to open an existing one. The program's own
// form derives from it and answers the two buttons.
#include <QDialog>

class QLabel;
class QPushButton;

namespace common {

class FirstRunForm : public QDialog {
  Q_OBJECT
 public:
  FirstRunForm(QWidget* owner, const QString& welcome, const QString& newCaption, const QString& openCaption);

  virtual void cmdNew_Click() = 0;
  virtual void cmdOpen_Click() = 0;

  QLabel* lblWelc;
  QPushButton* cmdNew;
  QPushButton* cmdOpen;
};

}  // namespace common
