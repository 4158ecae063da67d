#include "programs/skiffway/forms/frmBrowser.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QStandardPaths>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "platform/com/Error.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/KeyedStatusBar.h"
#include "platform/forms/Runtime.h"
#include "platform/web/WebBrowser.h"
#include "programs/skiffway/Images.h"
#include "programs/skiffway/modChange_Enable.h"
#include "programs/skiffway/modMain.h"
#include "programs/skiffway/modProp.h"

namespace skiffway {

namespace {

using forms::twipsToPixels;

int px(int twips) { return twipsToPixels(twips); }
int pxv(int twips) { return twipsToPixels(twips, Qt::Vertical); }

void place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(px(left), pxv(top), px(width), pxv(height));
}

// The window's frame as its designer saw it: the layout rules measure from the outer size.
constexpr int kFrameWidth = 120;
constexpr int kFrameHeight = 405;

const QStringList kButtonKeys{QStringLiteral("Back"),    QStringLiteral("Forward"), QStringLiteral("Stop"),
                              QStringLiteral("Refresh"), QStringLiteral("Home"),    QStringLiteral("Search")};
const QStringList kImageKeys{QStringLiteral("back"), QStringLiteral("forw"), QStringLiteral("stop"),
                             QStringLiteral("ref"),  QStringLiteral("home"), QStringLiteral("search")};

// Runs one statement of a handler that goes on when a statement fails.
template <typename F>
void tryStatement(F&& statement) {
  try {
    statement();
  } catch (const com::Error&) {
  }
}

// The file a download is saved to, or "" when the person cancels.
QString AskWhereToSave(const QString& suggestedFileName) {
  forms::FileRequest request;
  request.save = true;
  request.title = QStringLiteral("Save As");
  request.filter = QStringLiteral("All Files (*.*)|*.*");
  request.fileName = suggestedFileName;
  request.initDir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  const auto answer = forms::interaction().fileDialog(request);
  return answer ? answer->fileName : QString();
}

}  // namespace

frmBrowser::frmBrowser(const modProp& prop, QWidget* parent) : QWidget(parent), prop_(prop) {
  setObjectName(QStringLiteral("frmBrowser"));
  setWindowTitle(QStringLiteral("Tallowby Skiffway"));
  setWindowIcon(QIcon(QPixmap::fromImage(Logo())));
  createToolbar();
  createAddressBar();
  createStatusBar();
  placeControls();
  connectHandlers();
}

frmBrowser::~frmBrowser() = default;

void frmBrowser::createToolbar() {
  tbToolBar = new QToolBar(this);
  tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
  tbToolBar->setMovable(false);
  tbToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  tbToolBar->setIconSize(QSize(16, 16));
  tbToolBar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; } QToolButton { padding: 0px; }"));
  forms::ImageList images = ToolbarImages();
  for (int i = 0; i < kButtonKeys.size(); ++i) {
    QAction* button = tbToolBar->addAction(images.icon(kImageKeys[i]), kButtonKeys[i]);
    button->setObjectName(kButtonKeys[i]);
    button->setData(kButtonKeys[i]);
  }
}

void frmBrowser::createAddressBar() {
  lblAddress = new QLabel(QStringLiteral("&Address:"), this);
  cmbAdr = new QComboBox(this);
  cmbAdr->setObjectName(QStringLiteral("cmbAdr"));
  cmbAdr->setEditable(true);
  // The list holds only what the page reports; Enter and typing add nothing by themselves.
  cmbAdr->setInsertPolicy(QComboBox::NoInsert);
  cmbAdr->setCompleter(nullptr);
  lblAddress->setBuddy(cmbAdr);
  cmdGo = new QPushButton(QStringLiteral("Go!"), this);
  cmdGo->setObjectName(QStringLiteral("cmdGo"));
  brwWeb = new web::WebBrowser(this);
  brwWeb->setObjectName(QStringLiteral("brwWeb"));
}

void frmBrowser::createStatusBar() {
  sbar1 = new forms::KeyedStatusBar(this);
  sbar1->setObjectName(QStringLiteral("sbar1"));
  sbar1->setSizeGripEnabled(false);
  // The first panel lies under the progress bar; the status text starts right of it.
  sbar1->addPanel(QStringLiteral("statbar"), {})->setFixedWidth(px(1500));
  sbar1->addPanel(QStringLiteral("Status"), {}, 1);
  sbar1->addPanel(QStringLiteral("pic"), {})->setFixedWidth(px(300));
  pgbar = new QProgressBar(this);
  pgbar->setObjectName(QStringLiteral("pgbar"));
  pgbar->setTextVisible(false);
  pgbar->setRange(0, 100);
  pgbar->setValue(0);
  timTimer = new QTimer(this);
  timTimer->setInterval(5);
}

void frmBrowser::placeControls() {
  resize(px(7575), pxv(6255));
  place(tbToolBar, 0, 0, 7575, 540);
  place(lblAddress, 15, 570, 765, 255);
  place(cmbAdr, 780, 540, 4755, 315);
  place(cmdGo, 6720, 540, 615, 315);
  place(brwWeb, 0, 915, 7515, 5070);
  place(sbar1, 0, 6255 - 255, 7575, 255);
  place(pgbar, 0, 6045, 1460, 195);
  // Where this style draws the bars taller than designed, the controls below the toolbar move
  // down with it and the page ends above the status bar, so that nothing is cut.
  const int extra = std::max(0, ToolbarHeight() - pxv(540));
  for (QWidget* below : {static_cast<QWidget*>(lblAddress), static_cast<QWidget*>(cmbAdr),
                         static_cast<QWidget*>(cmdGo), static_cast<QWidget*>(brwWeb)})
    below->move(below->x(), below->y() + extra);
  // The progress bar lies over the status bar's left end; both lie over the page's lower edge.
  sbar1->raise();
  pgbar->raise();
  cmdGo->raise();
}

void frmBrowser::connectHandlers() {
  connect(cmbAdr, qOverload<int>(&QComboBox::activated), this, &frmBrowser::cmbAdr_Click);
  cmbAdr->lineEdit()->installEventFilter(this);
  connect(cmdGo, &QPushButton::clicked, this, &frmBrowser::cmdGo_Click);
  connect(tbToolBar, &QToolBar::actionTriggered, this,
          [this](QAction* button) { tbToolBar_ButtonClick(button->data().toString()); });
  connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);
  connect(brwWeb, &web::WebBrowser::StatusTextChange, this, &frmBrowser::ShowStatus);
  connect(brwWeb, &web::WebBrowser::ProgressChange, this, [this](int progress, int progressMax) {
    QPointer<frmBrowser> self(this);
    Form_Resize();
    if (!self || unloaded_) return;
    SetProgress(progress, progressMax);
    PlaceProgressBar();
    LetEventsRun();
  });
  connect(brwWeb, &web::WebBrowser::TitleChange, this,
          [this](const QString& text) { setWindowTitle(kCaptionPrefix + QStringLiteral(" - ") + text); });
  connect(brwWeb, &web::WebBrowser::NavigateComplete2, this, [this] { UpdateHistory(); });
  connect(brwWeb, &web::WebBrowser::DocumentComplete, this, [this] { setWindowTitle(brwWeb->LocationName()); });
  // A link or script asking for a window of its own gets a browser window of its own.
  connect(brwWeb, &web::WebBrowser::NewWindow, this, [](const QString& url) { modMain::NewWindow(url); });
  brwWeb->setDownloadTarget([](const QString& suggestedFileName) { return AskWhereToSave(suggestedFileName); });
}

void frmBrowser::Load() {
  if (loaded_ || unloaded_) return;
  loaded_ = true;
  Form_Load();
}

void frmBrowser::Form_Load() {
  ApplyBrowserFlags(*this, prop_);
  cmbAdr->setEditText(StartAdr.isEmpty() ? prop_.Get_Homepage() : StartAdr);
  const QString address = cmbAdr->currentText();
  cmbAdr->addItem(address);
  cmbAdr->setEditText(address);
  timTimer->start();
  brwWeb->Navigate(address);
  PlaceProgressBar();
  LetEventsRun();
}

void frmBrowser::NavigateToAddress() {
  if (Updating) return;
  timTimer->start();
  brwWeb->Navigate(cmbAdr->currentText());
}

void frmBrowser::cmbAdr_Click() { NavigateToAddress(); }

void frmBrowser::cmbAdr_KeyPress(int keyAscii) {
  if (keyAscii == 13) NavigateToAddress();
}

void frmBrowser::cmdGo_Click() {
  Updating = false;
  NavigateToAddress();
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmbAdr->lineEdit() && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) cmbAdr_KeyPress(13);
  }
  return QWidget::eventFilter(watched, event);
}

void frmBrowser::tbToolBar_ButtonClick(const QString& key) {
  timTimer->start();
  if (key == QLatin1String("Back")) {
    brwWeb->GoBack();
  } else if (key == QLatin1String("Forward")) {
    brwWeb->GoForward();
  } else if (key == QLatin1String("Stop")) {
    timTimer->stop();
    brwWeb->Stop();
    setWindowTitle(brwWeb->LocationName());
  } else if (key == QLatin1String("Refresh")) {
    brwWeb->Refresh();
  } else if (key == QLatin1String("Home")) {
    GoHome();
  } else if (key == QLatin1String("Search")) {
    brwWeb->GoSearch();
  }
}

void frmBrowser::GoHome() { brwWeb->Navigate(prop_.Get_Homepage(), 0, QStringLiteral("_top")); }

void frmBrowser::timTimer_Timer() {
  if (brwWeb->Busy()) {
    setWindowTitle(QStringLiteral("Working..."));
  } else {
    timTimer->stop();
    setWindowTitle(brwWeb->LocationName());
  }
}

void frmBrowser::ShowStatus(const QString& text) {
  // A long address is shortened in the middle; the whole text is in the tooltip.
  statusText_ = text;
  forms::StatusBarPanel* panel = sbar1->panel(QStringLiteral("Status"));
  panel->setToolTip(text);
  const int room = std::max(0, panel->contentsRect().width() - 2 * panel->margin() - 4);
  panel->setText(panel->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
}

int frmBrowser::ToolbarHeight() const { return std::max(pxv(540), tbToolBar->sizeHint().height()); }

int frmBrowser::StatusHeight() const { return std::max(pxv(255), sbar1->sizeHint().height()); }

QSize frmBrowser::OuterTwips() const {
  return QSize(int(forms::pixelsToTwips(width())) + kFrameWidth,
               int(forms::pixelsToTwips(height(), Qt::Vertical)) + kFrameHeight);
}

void frmBrowser::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The aligned bars follow the window as the form keeps them.
  tbToolBar->setGeometry(0, 0, width(), ToolbarHeight());
  sbar1->setGeometry(0, height() - StatusHeight(), width(), StatusHeight());
  ShowStatus(statusText_);
  // The layout rules let events run: they run from the event loop, not inside Qt's geometry
  // changes (which a window closed meanwhile would pull the widgets from under).
  if (!loaded_ || unloaded_ || resizePending_) return;
  resizePending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        resizePending_ = false;
        if (!unloaded_) Form_Resize();
      },
      Qt::QueuedConnection);
}

void frmBrowser::Form_Resize() {
  const QSize outer = OuterTwips();
  const int w = outer.width();
  const int h = outer.height();
  // A size the controls reject (the window too small) leaves them as they were.
  if (w - 1450 > 0) cmbAdr->resize(px(w - 1450), cmbAdr->height());
  cmdGo->move(px(w - 750), cmdGo->y());
  tryStatement([&] { brwWeb->setWidth(w - 125); });
  const int pageRoom = int(forms::pixelsToTwips(height() - StatusHeight() - brwWeb->y(), Qt::Vertical));
  tryStatement([&] { brwWeb->setHeight(std::min(h - 1550, pageRoom)); });
  pgbar->move(pgbar->x(), pxv(h - 615));
  LetEventsRun();
}

void frmBrowser::SetProgress(int progress, int progressMax) {
  // The bar takes a maximum above 0 and a value within its range; other values leave it as it was.
  if (progressMax > 0 && progressMax >= pgbar->value()) pgbar->setMaximum(progressMax);
  if (progress >= 0 && progress <= pgbar->maximum()) pgbar->setValue(progress);
}

void frmBrowser::PlaceProgressBar() { pgbar->move(pgbar->x(), pxv(OuterTwips().height() - 615)); }

bool frmBrowser::LetEventsRun() {
  QPointer<frmBrowser> self(this);
  forms::DoEvents();
  return self && !self->unloaded_;
}

void frmBrowser::UpdateHistory() {
  setWindowTitle(brwWeb->LocationName());
  const QString url = brwWeb->LocationURL();
  const int found = cmbAdr->findText(url, Qt::MatchExactly | Qt::MatchCaseSensitive);
  Updating = true;
  if (found >= 0) cmbAdr->removeItem(found);
  cmbAdr->insertItem(0, url);
  cmbAdr->setCurrentIndex(0);
  cmbAdr->setEditText(url);
  Updating = false;
}

QAction* frmBrowser::Button(const QString& key) const {
  for (QAction* button : tbToolBar->actions())
    if (button->data().toString() == key) return button;
  return nullptr;
}

QStringList frmBrowser::History() const {
  QStringList items;
  for (int i = 0; i < cmbAdr->count(); ++i) items << cmbAdr->itemText(i);
  return items;
}

void frmBrowser::closeEvent(QCloseEvent* event) {
  brwWeb->Stop();
  Form_Unload();
  event->accept();
}

void frmBrowser::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  timTimer->stop();
  modMain::LowerWindowCount();
  QPointer<frmBrowser> self(this);
  modMain::CheckLastWindow();
  if (self) brwWeb->Stop();
}

}  // namespace skiffway
