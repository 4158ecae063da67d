// SendKeys: queued keys reach the widget that has the focus when they are delivered.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/com/Error.h"
#include "platform/forms/SendKeys.h"

namespace {

// Pumps events in slices of up to 20 ms until done() holds or ms passes. The result is a fresh
// done() check, so success at the deadline still counts.
bool waitFor(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class SendKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    first_ = new QLineEdit(&window_);
    second_ = new QLineEdit(&window_);
    layout->addWidget(first_);
    layout->addWidget(second_);
    window_.show();
    window_.activateWindow();
    // Keys go only to the active window's focus widget, so the test waits for activation before
    // focusing the first field.
    ASSERT_TRUE(waitFor([this] { return window_.isActiveWindow(); }));
    first_->setFocus();
  }
  QWidget window_;
  QLineEdit* first_;
  QLineEdit* second_;
};

TEST_F(SendKeysTest, TextAndSpecialKeysAreTyped) {
  struct Case {
    const char* name;
    const char* keys;
    const char* text;
  } cases[] = {
      {"plain", "abc", "abc"},
      {"shifted letter", "+ab", "Ab"},
      {"capital", "Hi", "Hi"},
      {"braced specials", "a{+}b{~}{%}", "a+b~%"},
      {"repeat and backspace", "abcd{BS 2}", "ab"},
      {"home then type", "xyz{HOME}w", "wxyz"},
  };
  for (const Case& c : cases) {
    first_->clear();
    first_->setFocus();
    // With true, the keys are delivered before SendKeys returns, which the check on the next line
    // depends on.
    forms::SendKeys(QString::fromLatin1(c.keys), true);
    EXPECT_EQ(QString::fromLatin1(c.text), first_->text()) << c.name;
  }
}

TEST_F(SendKeysTest, QueuedKeysGoWhereTheFocusIsWhenDelivered) {
  forms::SendKeys(QStringLiteral("late"));
  // Without the flag the keys are only queued, one per character.
  EXPECT_EQ(4, forms::PendingSendKeys());
  // The focus moves before the queue runs: the keys follow it.
  second_->setFocus();
  ASSERT_TRUE(waitFor([] { return forms::PendingSendKeys() == 0; }));
  EXPECT_EQ(QString(), first_->text());
  EXPECT_EQ(QStringLiteral("late"), second_->text());
}

TEST_F(SendKeysTest, ControlKeysAreCommands) {
  first_->setText(QStringLiteral("hello"));
  // ^a selects all and DEL removes the selection.
  forms::SendKeys(QStringLiteral("^a{DEL}"), true);
  EXPECT_EQ(QString(), first_->text());
}

TEST_F(SendKeysTest, BadStringsRaiseAndQueueNothing) {
  for (const char* keys : {"{", "{NOSUCHKEY}", "^", "(ab", "a}", "{LEFT x}"}) {
    try {
      forms::SendKeys(QString::fromLatin1(keys));
      ADD_FAILURE() << keys << " was accepted";
    } catch (const com::Error& e) {
      EXPECT_EQ(5, e.number) << keys;
    }
    // Each string is refused as a whole, with error 5, before any key of it is queued.
    EXPECT_EQ(0, forms::PendingSendKeys()) << keys;
  }
}

}  // namespace
