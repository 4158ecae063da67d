#pragma once
// The busy message: a small window with one text box that every long step of the editor shows,
// owned by the main window, with the wait cursor, until the step ends. The step's code goes on
// while it shows; input to the main window waits until it is gone.
#include <QDialog>

class QLineEdit;

namespace quillmere {

class frmWait : public QDialog {
  Q_OBJECT
 public:
  // Writing a text loads the window (owned by `owner`), shows it, gives it the focus and lets
  // pending window messages run.
  static void SetMessage(const QString& text, QWidget* owner);
  // Unloads the window; nothing happens when it is not loaded.
  static void Unload();
  // The loaded window, or null.
  static frmWait* Loaded();

  QLineEdit* Message;

 protected:
  // Escape does not take the message away while the step runs.
  void reject() override {}

 private:
  explicit frmWait(QWidget* owner);
  ~frmWait() override;
  void Message_Change();
};

}  // namespace quillmere
