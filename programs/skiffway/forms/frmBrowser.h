#pragma once
// A page window inside the main window: the web browsing control with an address box that keeps a
// history (each address once, newest first), a toolbar, a status bar and a progress bar. Controls
// sit where the window's designer put them, in twips, and follow the window's size.
#include <QString>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolBar;

namespace forms {
class KeyedStatusBar;
}
namespace web {
class WebBrowser;
}

namespace skiffway {

class modProp;

class frmBrowser : public QWidget {
  Q_OBJECT
 public:
  explicit frmBrowser(const modProp& prop, QWidget* parent = nullptr);
  ~frmBrowser() override;

  // The address the window opens with; "" is the home page.
  QString StartAdr;
  // True while the window itself rewrites the address list.
  bool Updating = false;

  // Handlers, named as the window's designer named them.
  void cmbAdr_Click();
  void cmbAdr_KeyPress(int keyAscii);
  void cmdGo_Click();
  void tbToolBar_ButtonClick(const QString& key);
  void timTimer_Timer();
  void Form_Resize();
  void GoHome();
  // The status panel's text (StatusTextChange).
  void ShowStatus(const QString& text);
  QString StatusText() const { return statusText_; }

  // The toolbar button with this key, or null.
  QAction* Button(const QString& key) const;
  // The items of the address list, top first.
  QStringList History() const;
  // Runs the window's load once it is shown: the start address, the flags, the first navigation.
  void Load();
  // Whether the window has unloaded (it is deleted later).
  bool Unloaded() const { return unloaded_; }

  QToolBar* tbToolBar;
  QLabel* lblAddress;
  QComboBox* cmbAdr;
  QPushButton* cmdGo;
  web::WebBrowser* brwWeb;
  forms::KeyedStatusBar* sbar1;
  QProgressBar* pgbar;
  QTimer* timTimer;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createToolbar();
  void createAddressBar();
  void createStatusBar();
  void placeControls();
  void connectHandlers();
  void Form_Load();
  void Form_Unload();
  void NavigateToAddress();
  void UpdateHistory();
  void SetProgress(int progress, int progressMax);
  void PlaceProgressBar();
  // Lets pending events run; false when the window unloaded meanwhile.
  bool LetEventsRun();
  QSize OuterTwips() const;
  int ToolbarHeight() const;  // pixels
  int StatusHeight() const;   // pixels

  const modProp& prop_;
  bool loaded_ = false;
  bool resizePending_ = false;
  QString statusText_;
  bool unloaded_ = false;
};

// The text in front of " - " in the caption a page's title gives.
inline const QString kCaptionPrefix = QStringLiteral("Tallowby Skiffway");

}  // namespace skiffway
