/*
 * Turns SendKeys strings into Qt key press and release pairs and sends them to whatever has the
 * focus. Parser reads the string in one pass, recursing for modifier prefixes and groups, and
 * throws error 5 before anything is sent or queued. SendKeys then delivers the strokes at once or
 * adds them to one process-wide Queue, whose posted User event drains it when the event loop runs.
 * The Queue first waits up to 50 ten-millisecond rounds for some widget to take the focus, and a
 * stroke that still finds no target is dropped.
 */
#include "platform/forms/SendKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <map>
#include <vector>

#include "platform/forms/VbError.h"

namespace forms {

namespace {

// One key press and release: the Qt key code, its modifiers and the text the event carries, which
// is empty for Ctrl or Alt combinations and for named keys.
struct Stroke {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

// Brace names, matched after upper-casing, so {enter} works too; several names share a key, as BS,
// BKSP and BACKSPACE do.
const std::map<QString, int>& namedKeys() {
  static const std::map<QString, int> keys{
      {QStringLiteral("BACKSPACE"), Qt::Key_Backspace}, {QStringLiteral("BS"), Qt::Key_Backspace},
      {QStringLiteral("BKSP"), Qt::Key_Backspace},      {QStringLiteral("BREAK"), Qt::Key_Pause},
      {QStringLiteral("CAPSLOCK"), Qt::Key_CapsLock},   {QStringLiteral("DELETE"), Qt::Key_Delete},
      {QStringLiteral("DEL"), Qt::Key_Delete},          {QStringLiteral("DOWN"), Qt::Key_Down},
      {QStringLiteral("END"), Qt::Key_End},             {QStringLiteral("ENTER"), Qt::Key_Return},
      {QStringLiteral("ESC"), Qt::Key_Escape},          {QStringLiteral("HELP"), Qt::Key_Help},
      {QStringLiteral("HOME"), Qt::Key_Home},           {QStringLiteral("INSERT"), Qt::Key_Insert},
      {QStringLiteral("INS"), Qt::Key_Insert},          {QStringLiteral("LEFT"), Qt::Key_Left},
      {QStringLiteral("NUMLOCK"), Qt::Key_NumLock},     {QStringLiteral("PGDN"), Qt::Key_PageDown},
      {QStringLiteral("PGUP"), Qt::Key_PageUp},         {QStringLiteral("PRTSC"), Qt::Key_Print},
      {QStringLiteral("RIGHT"), Qt::Key_Right},         {QStringLiteral("SCROLLLOCK"), Qt::Key_ScrollLock},
      {QStringLiteral("TAB"), Qt::Key_Tab},             {QStringLiteral("UP"), Qt::Key_Up},
  };
  return keys;
}

// ASCII letters become Key_A to Key_Z, and capitals add Shift, so "A" is Key_A with Shift and text
// "A"; any other character uses its upper-cased code point as the key, which for Latin-1 symbols
// is Qt's own code (u'+' is Key_Plus).
Stroke charStroke(QChar c, Qt::KeyboardModifiers mods) {
  Stroke s;
  s.modifiers = mods;
  if (c.isLetter() && c.unicode() < 128) {
    s.key = Qt::Key_A + (c.toUpper().unicode() - 'A');
    if (c.isUpper()) s.modifiers |= Qt::ShiftModifier;
  } else if (c == u' ') {
    s.key = Qt::Key_Space;
  } else {
    s.key = c.toUpper().unicode();
  }
  // A key with Ctrl or Alt is a command, not typed text.
  if (!(mods & (Qt::ControlModifier | Qt::AltModifier))) s.text = (mods & Qt::ShiftModifier) ? c.toUpper() : c;
  return s;
}

[[noreturn]] void invalid() {
  throw VbError(vberr::kInvalidProcedureCall, shell::errorSource(), QStringLiteral("Invalid procedure call or argument"));
}

class Parser {
 public:
  explicit Parser(const QString& keys) : k_(keys) {}

  std::vector<Stroke> parse() {
    std::vector<Stroke> out;
    while (i_ < k_.size()) item(out, {});
    return out;
  }

 private:
  // Reads one item at i_ and appends its strokes with the modifiers in force; a prefix recurses
  // for the item after it, so "^+a" is Ctrl+Shift+A and "+(ab)" shifts both letters.
  void item(std::vector<Stroke>& out, Qt::KeyboardModifiers mods) {
    const QChar c = k_[i_++];
    if (c == u'+' || c == u'^' || c == u'%') {
      // A trailing prefix, as in "abc+", has nothing to modify.
      if (i_ >= k_.size()) invalid();
      const Qt::KeyboardModifier m =
          c == u'+' ? Qt::ShiftModifier : c == u'^' ? Qt::ControlModifier : Qt::AltModifier;
      item(out, mods | m);
    } else if (c == u'(') {
      // The modifiers hold for the whole group.
      while (i_ < k_.size() && k_[i_] != u')') item(out, mods);
      // The loop stops only at ")" or at the end, so reaching the end means "(" was never closed.
      if (i_ >= k_.size()) invalid();
      ++i_;
    } else if (c == u'~') {
      // Without modifiers "~" types a carriage return; with one, as in "^~", it is a bare Return
      // key.
      out.push_back({Qt::Key_Return, mods, mods ? QString() : QStringLiteral("\r")});
    } else if (c == u'{') {
      braced(out, mods);
    } else if (c == u')' || c == u'}' || c == u'[' || c == u']') {
      // These characters are only accepted inside braces, as in "{]}".
      invalid();
    } else {
      out.push_back(charStroke(c, mods));
    }
  }

  // Called with i_ just past "{": it finds the closing brace, takes off an optional " N" repeat
  // count and pushes the remaining key N times.
  void braced(std::vector<Stroke>& out, Qt::KeyboardModifiers mods) {
    // "{}}" and "{{}" quote a brace: the first character after "{" always belongs to the name.
    const qsizetype close = k_.indexOf(u'}', i_ + 1);
    if (close < 0) invalid();
    QString body = k_.mid(i_, close - i_);
    i_ = close + 1;
    int repeat = 1;
    // Only a blank after the first character starts a count, so "{ }" is a space; "{LEFT 3}" gives
    // body "LEFT" with repeat 3, and "{LEFT 0}" adds nothing.
    const qsizetype blank = body.lastIndexOf(u' ');
    if (blank > 0) {
      bool ok = false;
      repeat = body.mid(blank + 1).toInt(&ok);
      if (!ok || repeat < 0) invalid();
      body = body.left(blank);
    }
    Stroke s;
    // A single character is literal, which covers quoted specials: "{~}" is the tilde character,
    // not Enter.
    if (body.size() == 1) {
      s = charStroke(body[0], mods);
    } else {
      const QString name = body.toUpper();
      const auto named = namedKeys().find(name);
      if (named != namedKeys().end()) {
        s = {named->second, mods, {}};
      } else if (name.size() >= 2 && name[0] == u'F' && name.mid(1).toInt() >= 1 && name.mid(1).toInt() <= 16) {
        s = {Qt::Key_F1 + name.mid(1).toInt() - 1, mods, {}};
      } else {
        invalid();
      }
    }
    for (int n = 0; n < repeat; ++n) out.push_back(s);
  }

  const QString& k_;
  qsizetype i_ = 0;
};

// The application's focus widget, else the active window's focus widget, else the active window
// itself; null when no window is active.
QWidget* focusTarget() {
  if (QWidget* w = QApplication::focusWidget()) return w;
  if (QWidget* active = QApplication::activeWindow()) return active->focusWidget() ? active->focusWidget() : active;
  return nullptr;
}

void deliver(const Stroke& s) {
  QWidget* target = focusTarget();
  if (!target) return;
  // Through the window, as a keyboard would: it passes the keys on to its focus widget.
  QObject* receiver = target;
  if (QWindow* window = target->window()->windowHandle()) receiver = window;
  // The press may destroy the window, for instance a key that closes a form; the guard then skips
  // the release.
  QPointer<QObject> alive(receiver);
  QKeyEvent press(QEvent::KeyPress, s.key, s.modifiers, s.text);
  QCoreApplication::sendEvent(receiver, &press);
  if (!alive) return;
  QKeyEvent release(QEvent::KeyRelease, s.key, s.modifiers, s.text);
  QCoreApplication::sendEvent(receiver, &release);
}

// Each add posts a User event to the queue object. Whichever of those events is handled first
// delivers everything pending, and later ones find the queue empty.
class Queue : public QObject {
 public:
  void add(std::vector<Stroke> strokes) {
    for (Stroke& s : strokes) pending_.push_back(std::move(s));
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
  }
  int size() const { return int(pending_.size()); }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    // While windows change hands nothing may have the focus for a moment (a closed window hands
    // it back through the window system): wait for it a little before the keys are lost.
    if (!focusTarget() && waited_ < kFocusWaits) {
      ++waited_;
      // Posts a new User event after 10 ms. After kFocusWaits rounds, about half a second,
      // delivery goes ahead anyway.
      QTimer::singleShot(10, this, [this] { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); });
      return true;
    }
    // Reset so that the next batch gets its full wait.
    waited_ = 0;
    // Keys queued while these are delivered wait for their own turn.
    std::deque<Stroke> now;
    now.swap(pending_);
    while (!now.empty()) {
      const Stroke s = now.front();
      now.pop_front();
      deliver(s);
    }
    return true;
  }

 private:
  static constexpr int kFocusWaits = 50;
  std::deque<Stroke> pending_;
  int waited_ = 0;
};

// Created on first use and never destroyed; as a QObject it belongs to the thread that first calls
// this, and that thread's event loop handles its events.
Queue& queue() {
  static Queue* q = new Queue;
  return *q;
}

}  // namespace

void SendKeys(const QString& keys, bool wait) {
  std::vector<Stroke> strokes = Parser(keys).parse();
  // With wait the strokes go out now, without the focus wait and ahead of any strokes still
  // queued.
  if (wait) {
    for (const Stroke& s : strokes) deliver(s);
    return;
  }
  queue().add(std::move(strokes));
}

// A batch being delivered has already been swapped out of pending_, so it no longer counts.
int PendingSendKeys() { return queue().size(); }

}  // namespace forms
