/*
 * Builds one document window: a rich text box with a formatting toolbar above it and a sunken
 * vertical line at its right, shown inside a workspace frame that the main window hands over
 * through SetFrame. Toolbar buttons and drop-down entries are dispatched by key string to
 * modActions; any com::Error is swallowed and focus goes back to the text box. Every text or
 * selection change of RTB runs CheckSel, which copies the selection's styles onto the toolbar
 * buttons and onto the main window's format menu checks, and a text change also marks the document
 * unsaved in Tag. A close runs Form_QueryUnload and then Form_Unload, which tells the main window;
 * unloaded_ makes later calls of the unload, CheckSel and frame handlers do nothing.
 */
#include "programs/quillmere/forms/frmDoc.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QHelpEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolTip>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/com/Error.h"
#include "platform/forms/Interaction.h"
#include "platform/forms/Runtime.h"
#include "platform/richtext/RichTextBox.h"
#include "programs/quillmere/Icons.h"
#include "programs/quillmere/forms/frmMain.h"
#include "programs/quillmere/forms/frmWait.h"
#include "programs/quillmere/modActions.h"
#include "programs/quillmere/modIO.h"
#include "programs/quillmere/modProp.h"

namespace quillmere {

namespace {
// One toolbar button: key is its object name, its data, its icon key and the string that
// tbrDoc_ButtonClick dispatches on.
struct ButtonSpec {
  const char* key;
  const char* tooltip;
  bool pressable;  // a style or alignment button that shows the selection's state
};
// Grouped as font, clipboard, undo, picture, styles, alignment.
const std::vector<std::vector<ButtonSpec>> kGroups = {
    {{"Font", "Font...    (Ctrl - F)", false}, {"Font_size", "Font Size", false}, {"Color", "Colour", false}},
    {{"Cut", "Cut    (Ctrl - X)", false}, {"Copy", "Copy    (Ctrl - C)", false}, {"Paste", "Paste    (Ctrl - V)", false}},
    {{"Undo", "Undo    (Ctrl - Z)", false}, {"Redo", "Redo    (Ctrl - Y)", false}},
    {{"Picture", "Insert Picture    (Ctrl - P)", false}},
    {{"Bold", "Bold    (Ctrl - B)", true},
     {"Italic", "Italic    (Ctrl - I)", true},
     {"Underline", "Underline    (Ctrl - U)", true},
     {"StrikeThrough", "Strike Through    (Ctrl - T)", true}},
    {{"AlignLeft", "Align Left    (Ctrl - L)", true},
     {"AlignCenter", "Align Center    (Ctrl - E)", true},
     {"AlignRight", "Align Right    (Ctrl - R)", true}},
};
// Each size becomes a drop-down entry whose data is "fs" plus the size, e.g. "fs12"; the size
// itself is parsed from the entry's text.
const char* const kSizes[] = {"8", "10", "12", "14", "18", "24", "36", "48", "72"};
// Display text paired with the key given to ChangeColour; the "ct" prefix picks the colour branch,
// and "ctOther" is the same key the plain Color button uses.
const std::pair<const char*, const char*> kColours[] = {{"Red", "ctRed"},     {"Green", "ctGreen"},
                                                        {"Blue", "ctBlue"},   {"Yellow", "ctYellow"},
                                                        {"Black", "ctBlack"}, {"Other...", "ctOther"}};
}  // namespace

// RTB must exist before layOutWindow places it and connectHandlers connects to it, and the toolbar
// before the layout adds it.
frmDoc::frmDoc(frmMain& main) : main_(main) {
  setObjectName(QStringLiteral("frmDoc"));
  // An accepted close deletes the widget; its destructor then calls Form_Unload again, which
  // returns at once.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Document"));
  setWindowIcon(ProgramIcon());
  RTB = new richtext::RichTextBox(this);
  RTB->setObjectName(QStringLiteral("RTB"));
  createToolbar();
  layOutWindow();
  connectHandlers();
  // Form_Load
  IO_newfile = true;
  IO_uloadbp = false;
}

// Also covers deletion without a close event, e.g. when the frame is deleted directly: the main
// window still learns of the unload, and only once.
frmDoc::~frmDoc() { Form_Unload(); }

// A separator goes between groups, never before the first; Font_size and Color become split
// buttons whose main part runs the action and whose arrow opens the menu.
void frmDoc::createToolbar() {
  tbrDoc = new QToolBar(QStringLiteral("tbrDoc"), this);
  tbrDoc->setObjectName(QStringLiteral("tbrDoc"));
  tbrDoc->setIconSize(QSize(20, 20));
  bool first = true;
  for (const auto& group : kGroups) {
    if (!first) tbrDoc->addSeparator();
    first = false;
    for (const ButtonSpec& b : group) {
      const QString key = QString::fromLatin1(b.key);
      // Parented to tbrDoc, so Button finds it among the toolbar's direct children whether it sits
      // on the toolbar or inside a split button.
      auto* action = new QAction(ToolbarIcon(key), key, tbrDoc);
      action->setObjectName(key);
      action->setData(key);
      action->setToolTip(QString::fromLatin1(b.tooltip));
      action->setCheckable(b.pressable);
      if (key == QLatin1String("Font_size") || key == QLatin1String("Color")) {
        auto* menu = new QMenu(this);
        if (key == QLatin1String("Font_size")) {
          for (const char* size : kSizes) menu->addAction(QString::fromLatin1(size))->setData(QStringLiteral("fs") + QLatin1String(size));
        } else {
          for (const auto& [text, colourKey] : kColours) menu->addAction(QString::fromLatin1(text))->setData(QString::fromLatin1(colourKey));
        }
        // The '&' is removed because a size is read from the entry's text with toInt, and an
        // accelerator mark would make the parse fail.
        connect(menu, &QMenu::triggered, this, [this](QAction* entry) {
          tbrDoc_ButtonMenuClick(entry->data().toString(), entry->text().remove(QLatin1Char('&')));
        });
        auto* button = new QToolButton(tbrDoc);
        // The "_button" suffix is the name DropDown looks up.
        button->setObjectName(key + QStringLiteral("_button"));
        button->setDefaultAction(action);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        tbrDoc->addWidget(button);
      } else {
        tbrDoc->addAction(action);
      }
      // Qt flips a checkable action before emitting triggered; setting it to !checked puts back
      // the old state, e.g. unchecked Bold clicked arrives as true and is reset to false.
      connect(action, &QAction::triggered, this, [this, action](bool checked) {
        // The pressed state shows the selection, set by CheckSel, not by the click.
        if (action->isCheckable()) action->setChecked(!checked);
        tbrDoc_ButtonClick(action->data().toString());
      });
    }
  }
}

// The text box takes all spare width (stretch 1), the border line sits at its right, and the
// toolbar sits above both; the size is 9000 by 5000 twips converted to pixels.
void frmDoc::layOutWindow() {
  Border = new QFrame(this);
  Border->setObjectName(QStringLiteral("Border"));
  Border->setFrameShape(QFrame::VLine);
  Border->setFrameShadow(QFrame::Sunken);
  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->addWidget(RTB, 1);
  body->addWidget(Border);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  layout->addWidget(tbrDoc);
  layout->addLayout(body, 1);
  resize(forms::twipsToPixels(9000), forms::twipsToPixels(5000, Qt::Vertical));
}

void frmDoc::connectHandlers() {
  // Both signals end in CheckSel, so the buttons follow typing as well as cursor moves.
  connect(RTB, &richtext::RichTextBox::Change, this, &frmDoc::RTB_Change);
  connect(RTB, &richtext::RichTextBox::SelChange, this, &frmDoc::RTB_SelChange);
}

// The full caption stays the window title, which Caption reads back; only the frame shows the
// elided form.
void frmDoc::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  updateFrameTitle();
}

// frame must not be null; frameAlive_ turns null when the frame is destroyed, and Frame then
// returns null while frame_ keeps the old address.
void frmDoc::SetFrame(QMdiSubWindow* frame) {
  frame_ = frame;
  frameAlive_ = frame;
  frame_->installEventFilter(this);
  updateFrameTitle();
}

// Leaves 140 pixels for icon and buttons, at least 80: a 500 pixel frame gives 360 pixels of
// title, a 200 pixel frame gives 80; the middle of a long path is cut so its start and file name
// stay.
void frmDoc::updateFrameTitle() {
  if (!Frame() || unloaded_) return;
  // Room for the icon and the three title buttons.
  const int room = std::max(80, frame_->width() - 140);
  frame_->setWindowTitle(frame_->fontMetrics().elidedText(Caption(), Qt::ElideMiddle, room));
}

bool frmDoc::eventFilter(QObject* watched, QEvent* event) {
  if (!unloaded_ && watched == frameAlive_.data()) {
    if (event->type() == QEvent::Resize) {
      updateFrameTitle();
    } else if (event->type() == QEvent::WindowStateChange) {
      // A minimised document offers no commands.
      QTimer::singleShot(0, &main_, [main = QPointer<frmMain>(&main_)] {
        if (main) main->UpdateMenus();
      });
    } else if (event->type() == QEvent::ToolTip) {
      // Only a hover on the title bar, whose height comes from the style's PM_TitleBarHeight,
      // shows the full caption and consumes the event; lower hovers go on to the base class.
      auto* help = static_cast<QHelpEvent*>(event);
      QStyleOptionTitleBar option;
      option.initFrom(frame_);
      const int titleHeight = frame_->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame_);
      if (help->pos().y() < titleHeight) {
        QToolTip::showText(help->globalPos(), Caption(), frame_);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Returns the first action among tbrDoc's direct children whose data equals key, or null;
// drop-down entries belong to their menus, so "fs12" or "ctRed" never match.
QAction* frmDoc::Button(const QString& key) const {
  for (QAction* a : tbrDoc->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
    if (a->data().toString() == key) return a;
  return nullptr;
}

QToolButton* frmDoc::DropDown(const QString& key) const {
  return tbrDoc->findChild<QToolButton*>(key + QStringLiteral("_button"));
}

// The Color button's main part opens the same choice as the "Other..." entry; whatever happens,
// focus returns to the text box.
void frmDoc::tbrDoc_ButtonClick(const QString& key) {
  try {
    if (key == QLatin1String("Font")) modActions::ChangeFont(*this);
    else if (key == QLatin1String("Color")) modActions::ChangeColour(*this, QStringLiteral("ctOther"));
    else if (key == QLatin1String("Cut")) modActions::CutText();
    else if (key == QLatin1String("Copy")) modActions::CopyText();
    else if (key == QLatin1String("Paste")) modActions::PasteText();
    else if (key == QLatin1String("Undo")) modActions::UndoEdit();
    else if (key == QLatin1String("Redo")) modActions::RedoEdit();
    else if (key == QLatin1String("Picture")) modActions::InsertPicture(*this);
    else if (key == QLatin1String("Bold")) modActions::ToggleBold(*this);
    else if (key == QLatin1String("Italic")) modActions::ToggleItalic(*this);
    else if (key == QLatin1String("Underline")) modActions::ToggleUnderline(*this);
    else if (key == QLatin1String("StrikeThrough")) modActions::ToggleStrikeThrough(*this);
    else if (key == QLatin1String("AlignLeft")) modActions::AlignSelectionLeft(*this);
    else if (key == QLatin1String("AlignCenter")) modActions::AlignSelectionCenter(*this);
    else if (key == QLatin1String("AlignRight")) modActions::AlignSelectionRight(*this);
    // The body of "Font_size" does nothing.
  } catch (const com::Error&) {
  }
  RTB->setFocus();
}

// The kind is the key's first two letters, lower-cased: "fs" with entry text "24" calls
// ChangeFontSize(24), text that is no number does nothing, and "ct" passes the whole key, e.g.
// "ctRed", to ChangeColour.
void frmDoc::tbrDoc_ButtonMenuClick(const QString& key, const QString& text) {
  try {
    const QString kind = key.left(2).toLower();
    if (kind == QLatin1String("fs")) {
      bool ok = false;
      const int size = text.toInt(&ok);
      if (ok) modActions::ChangeFontSize(*this, int16_t(size));
    } else if (kind == QLatin1String("ct")) {
      modActions::ChangeColour(*this, key);
    }
  } catch (const com::Error&) {
  }
  RTB->setFocus();
}

void frmDoc::RTB_Change() {
  CheckSel();
  // "False" is the marker Form_QueryUnload checks before asking about unsaved changes.
  Tag = QStringLiteral("False");
  IO_newfile = false;
}

void frmDoc::RTB_SelChange() { CheckSel(); }

// A key with no button does nothing.
void frmDoc::setButton(const char* key, bool pressed) {
  if (QAction* a = Button(QString::fromLatin1(key))) a->setChecked(pressed);
}

// Menu checks live in the main window, so this does nothing after unload; the four style values
// are read as optionals, empty for a mixed selection.
void frmDoc::CheckSel() {
  if (unloaded_) return;
  struct Style {
    const char* key;
    QAction* menu;
    std::optional<bool> value;
  };
  const Style styles[] = {{"Bold", main_.mnuBold, RTB->SelBold()},
                          {"Italic", main_.mnuItalic, RTB->SelItalic()},
                          {"Underline", main_.mnuUnderline, RTB->SelUnderline()},
                          {"StrikeThrough", main_.mnuStrikeThrough, RTB->SelStrikeThru()}};
  const std::pair<const char*, QAction*> aligns[] = {
      {"AlignLeft", main_.mnuAlignLeft}, {"AlignCenter", main_.mnuAlignCenter}, {"AlignRight", main_.mnuAlignRight}};
  // With the sticky-button option off, every style and alignment button and menu check is cleared
  // and the selection is ignored.
  if (!main_.Prop().Get_StickyBtn()) {
    for (const Style& s : styles) {
      s.menu->setChecked(false);
      setButton(s.key, false);
    }
    for (const auto& [key, menu] : aligns) {
      menu->setChecked(false);
      setButton(key, false);
    }
    tbrDoc->update();
    return;
  }
  // A mixed selection leaves a style as it was.
  for (const Style& s : styles) {
    if (!s.value) continue;
    setButton(s.key, *s.value);
    s.menu->setChecked(*s.value);
  }
  // Alignment is cleared first so at most one of the three is left checked; a mixed alignment
  // leaves none.
  for (const auto& [key, menu] : aligns) {
    menu->setChecked(false);
    setButton(key, false);
  }
  if (const std::optional<int> align = RTB->SelAlignment()) {
    // rtfLeft maps to 0, rtfCenter to 1 and any other value to 2, the right alignment.
    const int index = *align == richtext::RichTextBox::rtfLeft ? 0 : *align == richtext::RichTextBox::rtfCenter ? 1 : 2;
    setButton(aligns[index].first, true);
    aligns[index].second->setChecked(true);
  }
  tbrDoc->update();
}

// A refused close ignores the event, so the window stays; an accepted one unloads before the main
// window refreshes its menus.
void frmDoc::closeEvent(QCloseEvent* event) {
  if (!Form_QueryUnload()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
  main_.UpdateMenus();
}

// The wait message shows first; a window marked to close without asking, or whose Tag is not
// "False", returns true at once and leaves the message for Form_Unload to remove.
bool frmDoc::Form_QueryUnload() {
  frmWait::SetMessage(QStringLiteral("Closing File"), &main_);
  if (IO_uloadbp || Tag != QLatin1String("False")) return true;
  // Yes saves, No closes without saving, Cancel keeps the window open.
  const int answer = forms::MsgBox(
      QStringLiteral("Your document has changed\r\nDo you wish to save the changes before exiting?"),
      forms::vbYesNoCancel | forms::vbQuestion, Caption());
  if (answer == forms::vbCancel) {
    frmWait::Unload();
    return false;
  }
  if (answer == forms::vbYes) {
    // This window is saved, whichever is active; a save that did not happen keeps it open.
    QString path;
    if (!modIO::SaveDocument(path, this)) {
      frmWait::Unload();
      return false;
    }
  }
  return true;
}

// Runs once: unloaded_ is set before the main window is told, and from then on ActiveDoc and
// Documents skip this window.
void frmDoc::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  frmWait::Unload();
  main_.DocumentUnloaded(this);
}

// A document resize can change what the menus offer, so the main window refreshes them.
void frmDoc::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!unloaded_) main_.UpdateMenus();
}

}  // namespace quillmere
