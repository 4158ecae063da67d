#pragma once
// The program's own start-up window: version and product name, then the main window.
#include <QWidget>

class QLabel;

namespace wharfling {

class frmMain;

class frmSplash : public QWidget {
  Q_OBJECT
 public:
  explicit frmSplash(QWidget* parent = nullptr);

  // Shows itself, shows the main window (which loads it) and unloads itself. The main window
  // deletes itself when closed.
  frmMain* Form_Load();

  QLabel* lblVersion;
  QLabel* lblProductName;
};

}  // namespace wharfling
