#pragma once
// The control's own splash window: name, version and logo; it keeps the focus while it is loaded.
#include <QPointer>
#include <QWidget>

class QLabel;
class QWindow;

namespace about {

class frmSplash : public QWidget {
  Q_OBJECT
 public:
  frmSplash();
  ~frmSplash() override;

  void fill(const QString& name, const QString& versionText, const QImage& logo);
  // Shows it modeless and takes the focus.
  void load();
  // Hides it and hands the focus to the window that last wanted it.
  void unload();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void takeFocusBack();
  void noteWindowWantingFocus(QWindow* window);

  QLabel* lblProductName;
  QLabel* lblVersion;
  QLabel* Image1;
  QPointer<QWidget> lastWanting_;
};

}  // namespace about
