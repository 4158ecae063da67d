#pragma once
// A document window: one rich text box RTB with its formatting toolbar tbrDoc, in the main
// window's workspace. The window asks before closing with unsaved changes and keeps the style and
// alignment buttons and menu checks following the selection (CheckSel).
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

class QAction;
class QFrame;

class QToolBar;
class QToolButton;

namespace richtext {
class RichTextBox;
}

namespace quillmere {

class frmMain;

class frmDoc : public QWidget {
  Q_OBJECT
 public:
  explicit frmDoc(frmMain& main);
  ~frmDoc() override;

  richtext::RichTextBox* RTB;
  QToolBar* tbrDoc;
  QFrame* Border;

  // True from load until the first change of the text; False for a window that received a file.
  bool IO_newfile = true;
  // True: the window closes without the close question.
  bool IO_uloadbp = false;
  // The saved marker: "True" after creation, open or save; "False" after a change.
  QString Tag;
  // The file the document was opened from or saved to ("" for a new document).
  QString FilePath;

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption);
  // The workspace frame around this window (set when the main window adds it).
  QMdiSubWindow* Frame() const { return frameAlive_ ? frame_ : nullptr; }
  void SetFrame(QMdiSubWindow* frame);
  bool Unloaded() const { return unloaded_; }

  // The toolbar button of `key`, and the drop-down buttons "Font_size" and "Color".
  QAction* Button(const QString& key) const;
  QToolButton* DropDown(const QString& key) const;
  // A click on the button of `key`; a click on the drop-down entry of `key` (e.g. "fs12", "ctRed").
  void tbrDoc_ButtonClick(const QString& key);
  void tbrDoc_ButtonMenuClick(const QString& key, const QString& text);

  // Makes the style and alignment buttons and the menu checks follow the selection.
  void CheckSel();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The frame's title bar: a long path elided in the middle, the whole path as its tooltip.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void createToolbar();
  void layOutWindow();
  void connectHandlers();
  void RTB_Change();
  void RTB_SelChange();
  // Form_QueryUnload: false refuses the close.
  bool Form_QueryUnload();
  void Form_Unload();
  void setButton(const char* key, bool pressed);
  void updateFrameTitle();

  frmMain& main_;
  // The frame is watched as a plain object: while it is being destroyed it is no frame any more.
  QMdiSubWindow* frame_ = nullptr;
  QPointer<QObject> frameAlive_;
  bool unloaded_ = false;
};

}  // namespace quillmere
