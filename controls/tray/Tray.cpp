/*
 * Implements the tray control: one notification-area icon whose record_ is sent to the shell
 * through notify. Each property setter stores its value and reports the change. Only in user mode
 * do the setters also add, modify or delete the icon, so design-time edits never reach the shell.
 * notify records each id the shell accepts in addedIds_, and the destructor removes any that
 * remain. Shell mouse messages come in through notifyIconMessage and become the control's events
 * while it is enabled.
 */
#include "controls/tray/Tray.h"

#include <QGuiApplication>

#include "controls/tray/TrayPropertyPage.h"
#include "platform/com/Error.h"
#include "platform/shell/TrayMessages.h"

namespace tray {
namespace {

constexpr int32_t kIgnoredError = 398;  // the client site is not available yet

// VB's Trim: blanks only.
QString trimBlanks(const QString& text) {
  // Only spaces are stripped, not tabs or newlines. For example "  a b " becomes "a b".
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  return text.mid(first, last - first);
}

// The shift state a mouse event reports: 1 Shift, 2 Ctrl, 4 Alt.
int16_t shiftState() {
  // Each held modifier sets its bit, so Shift with Alt gives 1 | 4 = 5.
  const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
  return static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                              (m & Qt::AltModifier ? 4 : 0));
}

// The property procedures drop error 398 and pass every other error on.
template <typename F>
void underErrorRule(F&& body) {
  try {
    body();
  } catch (const com::Error& e) {
    // The bare throw rethrows the original error with its number, source and description.
    if (e.number != kIgnoredError) throw;
  }
}

}  // namespace

// The requested size is ignored; the extent is always 540 by 540.
Tray::Tray() { setExtent(540, 540); }

Tray::~Tray() {
  notify(shell::NIM_DELETE);
  setInTray(false);
  // An icon added twice under different pictures would otherwise call back into a dead control.
  for (uintptr_t id : addedIds_) {
    // Calls the shell directly rather than through notify, so addedIds_ is not changed while it is
    // being iterated.
    shell::NOTIFYICONDATA leftover = record_;
    leftover.uID = id;
    shell::Shell_NotifyIcon(shell::NIM_DELETE, leftover);
  }
}

void Tray::resize(int, int) { setExtent(540, 540); }

void Tray::initProperties() {
  toolTip_ = kDefaultToolTip;
  inTray_ = false;
}

void Tray::readProperties(const com::PropertyBag& bag) {
  // InTray is read last, so fillRecord already sees the stored picture and tip when the icon is
  // added.
  setEnabled(bag.read(QStringLiteral("Enabled"), true).toBool());
  setPicture(com::Picture::from(bag.read(QStringLiteral("Picture"))));
  setToolTip(bag.read(QStringLiteral("ToolTip"), kDefaultToolTip).toString());
  setInTray(bag.read(QStringLiteral("InTray"), false).toBool());
}

void Tray::writeProperties(com::PropertyBag& bag) const {
  // Each value is written with its default, and the bag keeps only values that differ, so an
  // untouched control saves no names.
  bag.write(QStringLiteral("Enabled"), enabled_, true);
  if (picture_) bag.write(QStringLiteral("Picture"), com::DispatchPtr(picture_));
  bag.write(QStringLiteral("ToolTip"), toolTip_, kDefaultToolTip);
  bag.write(QStringLiteral("InTray"), inTray_, false);
}

QWidget* Tray::createPropertyPage(QWidget* parent) { return new TrayPropertyPage(*this, parent); }

void Tray::setEnabled(bool on) {
  underErrorRule([&] {
    enabled_ = on;
    propertyChanged(QStringLiteral("Enabled"));
  });
}

void Tray::setPicture(std::shared_ptr<com::Picture> picture) {
  underErrorRule([&] {
    picture_ = std::move(picture);
    propertyChanged(QStringLiteral("Picture"));
    // At design time the picture is only stored.
    if (!userMode()) return;
    // uID stays the id the icon was added with, or the shell would not find it.
    record_.hIcon = picture_ ? picture_->icon() : defaultTrayIcon();
    notify(shell::NIM_MODIFY);
  });
}

void Tray::setToolTip(const QString& text) {
  underErrorRule([&] {
    toolTip_ = text;
    propertyChanged(QStringLiteral("ToolTip"));
    if (!userMode()) return;
    writeTip();
    notify(shell::NIM_MODIFY);
  });
}

void Tray::setInTray(bool on) {
  underErrorRule([&] {
    inTray_ = on;
    propertyChanged(QStringLiteral("InTray"));
    if (!userMode()) return;
    if (on) {
      // The record is rebuilt on every add, so its uID comes from the picture current at that
      // moment.
      fillRecord();
      notify(shell::NIM_ADD);
    } else {
      notify(shell::NIM_DELETE);
    }
  });
}

void Tray::fillRecord() {
  // 88 is the record size the shell is told.
  record_.cbSize = 88;
  record_.hWnd = this;
  // The icon id is the picture's handle, or 0 with no picture.
  record_.uID = picture_ ? static_cast<uintptr_t>(picture_->handle()) : 0;
  record_.uFlags = shell::NIF_MESSAGE | shell::NIF_ICON | shell::NIF_TIP;
  // The shell reports the mouse through this message number, and the message itself arrives in
  // notifyIconMessage.
  record_.uCallbackMessage = shell::WM_MOUSEMOVE;
  record_.hIcon = picture_ ? picture_->icon() : defaultTrayIcon();
  writeTip();
}

void Tray::writeTip() {
  // Trims before cutting, then pads with blanks. For example, three blanks and 70 letters become
  // the first 64 letters when the length is 64.
  record_.szTip = trimBlanks(toolTip_).left(shell::kTipLength).leftJustified(shell::kTipLength, u' ');
}

void Tray::notify(uint32_t message) {
  // The shell's answer is not looked at; only which icons it holds for us.
  const bool accepted = shell::Shell_NotifyIcon(message, record_);
  // Only an accepted add or delete changes the set. A repeated add that the shell refuses leaves
  // one entry, and deleting an absent icon removes nothing.
  if (accepted && message == shell::NIM_ADD) addedIds_.insert(record_.uID);
  if (accepted && message == shell::NIM_DELETE) addedIds_.erase(record_.uID);
}

void Tray::raiseMouse(com::DispId event, int32_t button, int16_t shift) {
  raiseEvent(event, com::Args{button, com::Variant::integer(shift)});
}

void Tray::notifyIconMessage(int message) {
  // A disabled control drops every message, including moves.
  if (!enabled_) return;
  const int16_t shift = shiftState();
  switch (message) {
    case shell::WM_MOUSEMOVE: raiseEvent(kMouseMove, com::Args{com::Variant::integer(shift)}); break;
    // A left release raises Click then MouseDown, and a left press raises nothing.
    case shell::WM_LBUTTONUP:
      raiseMouse(kClick, kLeftButton, shift);
      raiseMouse(kMouseDown, kLeftButton, shift);
      break;
    case shell::WM_LBUTTONDBLCLK: raiseMouse(kDblClick, kLeftButton, shift); break;
    // The right button raises Click and MouseDown on the press and MouseUp on the release.
    case shell::WM_RBUTTONDOWN:
      raiseMouse(kClick, kRightButton, shift);
      raiseMouse(kMouseDown, kRightButton, shift);
      break;
    case shell::WM_RBUTTONUP: raiseMouse(kMouseUp, kRightButton, shift); break;
    case shell::WM_RBUTTONDBLCLK: raiseMouse(kDblClick, kRightButton, shift); break;
    default: break;  // a left press, the middle button: nothing
  }
}

}  // namespace tray
