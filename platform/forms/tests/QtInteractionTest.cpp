/*
 * Drives the real Qt prompts of QtInteraction with no person present. Each test first creates a
 * PollingAnswerer, which watches for the modal dialog that the blocking call opens, reads what it
 * shows and answers it; the test then checks the call's result. The answerer must exist before the
 * call, because its timer can only fire while the dialog's event loop runs. The last test checks
 * qtNameFilters on its own, with no dialog.
 */
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/forms/QtInteraction.h"
#include "platform/testsupport/TempRoot.h"

namespace {
using namespace forms;

// Answers the next modal dialog of type T as soon as it shows; rejects whatever is still open at
// the deadline so a broken test fails instead of hanging.
template <typename T>
class PollingAnswerer {
 public:
  // The callback runs at most once, on the first poll that finds a T as the active modal widget.
  // After that, or while some other modal is open, each poll counts a tick, and after 500 ticks of
  // 10 ms (about five seconds) the dialog is rejected.
  explicit PollingAnswerer(std::function<void(T*)> answer) : answer_(std::move(answer)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (T* dialog = qobject_cast<T*>(modal); dialog && !answered_) {
        answered_ = true;
        answer_(dialog);
      } else if (modal && ++ticks_ > 500) {
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      }
    });
    // The timer keeps firing while the call under test blocks in its dialog, which is how the
    // answer reaches a dialog that is still open.
    poll_.start(10);
  }
  bool answered() const { return answered_; }

 private:
  std::function<void(T*)> answer_;
  QTimer poll_;
  bool answered_ = false;
  int ticks_ = 0;
};

TEST(QtInteraction, MessageBoxShowsTheStyleAndGivesTheClickedAnswer) {
  QtInteraction qt;
  QString seenTitle, seenText;
  QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
  int buttons = 0;
  PollingAnswerer<QMessageBox> answerer([&](QMessageBox* box) {
    seenTitle = box->windowTitle();
    seenText = box->text();
    seenIcon = box->icon();
    buttons = int(box->buttons().size());
    // vbDefaultButton2 makes the second of Yes, No, Cancel the default: No.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    box->button(QMessageBox::Cancel)->click();
  });
  // The \r\n in the text shows as \n, vbExclamation shows as Qt's Warning icon, and the third
  // argument becomes the window title.
  EXPECT_EQ(qt.messageBox("Save changes?\r\nNow", vbYesNoCancel | vbExclamation | vbDefaultButton2, "Quillmere"), vbCancel);
  EXPECT_TRUE(answerer.answered());
  EXPECT_EQ(seenTitle, "Quillmere");
  EXPECT_EQ(seenText, "Save changes?\nNow");
  EXPECT_EQ(seenIcon, QMessageBox::Warning);
  EXPECT_EQ(buttons, 3);
}

// A short text in a box with a long title: the box is wide enough for the whole title beside the
// title bar's icon and buttons (Qt's own allowance of 50 pixels is not).
TEST(QtInteraction, MessageBoxShowsItsWholeTitle) {
  QtInteraction qt;
  const QString title = QStringLiteral("Tallowby Wharfling, a title much longer than its text");
  int boxWidth = 0;
  PollingAnswerer<QMessageBox> answerer([&](QMessageBox* box) {
    boxWidth = box->width();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(qt.messageBox("Done", vbOKOnly, title), vbOK);
  ASSERT_TRUE(answerer.answered());
  // The title is measured in the bold application font, and 100 pixels are added for the title
  // bar's icon and buttons.
  QFont bold = QApplication::font();
  bold.setBold(true);
  EXPECT_GE(boxWidth, QFontMetrics(bold).horizontalAdvance(title) + 100);
}

// A program busy under the wait cursor asks a question: the person answers with the ordinary
// cursor, and the program is busy again afterwards.
TEST(QtInteraction, PromptsShowTheOrdinaryCursorWhileTheProgramIsBusy) {
  QtInteraction qt;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<Qt::CursorShape> shapes;
  // BitmapCursor marks an empty override stack, so "no override" is told apart from an arrow.
  auto seen = [&] { shapes.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BitmapCursor); };
  {
    PollingAnswerer<QMessageBox> answerer([&](QMessageBox* box) {
      seen();
      box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(qt.messageBox("Done", vbOKOnly, "Busy"), vbOK);
    EXPECT_TRUE(answerer.answered());
  }
  {
    PollingAnswerer<QInputDialog> answerer([&](QInputDialog* dialog) {
      seen();
      dialog->reject();
    });
    // Rejecting the dialog gives nullopt, not an empty string.
    EXPECT_EQ(qt.inputBox("Password", "Busy", {}), std::nullopt);
    EXPECT_TRUE(answerer.answered());
  }
  const Qt::CursorShape after = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BitmapCursor;
  QApplication::restoreOverrideCursor();
  // Popping the one level pushed above leaves none, so the prompts left no override level of their
  // own.
  EXPECT_EQ((std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor}), shapes);
  EXPECT_EQ(Qt::WaitCursor, after);
  EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

TEST(QtInteraction, InputBoxGivesTheTypedText) {
  QtInteraction qt;
  PollingAnswerer<QInputDialog> answerer([](QInputDialog* dialog) {
    dialog->setTextValue("typed here");
    dialog->accept();
  });
  EXPECT_EQ(qt.inputBox("Name", "Ask", "x"), std::optional<QString>("typed here"));
}

TEST(QtInteraction, FileDialogShowsEachPatternOnceAndGivesTheFilterBack) {
  QTemporaryDir folder;
  QtInteraction qt;
  QStringList shown;
  PollingAnswerer<QFileDialog> answerer([&](QFileDialog* dialog) {
    shown = dialog->nameFilters();
    // If the field is missing, ASSERT_NE returns from the lambda only; the dialog then stays open
    // until the answerer's deadline rejects it.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(nullptr, name);
    name->setText(folder.filePath("backup.qzb"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  FileRequest request;
  request.save = true;
  // Both captions already show their patterns, so the dialog must not append them again.
  request.filter = "Tallowby backup (*.qzb)|*.qzb|All files (*.*)|*.*";
  request.initDir = folder.path();
  const std::optional<FileAnswer> answer = qt.fileDialog(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ((QStringList{"Tallowby backup (*.qzb)", "All files (*.*)"}), shown);
  EXPECT_EQ(folder.filePath("backup.qzb"), answer->fileName);
  EXPECT_EQ(1, answer->filterIndex);
}

TEST(QtInteraction, FiltersBecomeQtNameFilters) {
  EXPECT_EQ(qtNameFilters("Rich Text (*.rtf)|*.rtf|Pictures|*.bmp;*.gif|All Files|*.*"),
            (QStringList{"Rich Text (*.rtf)", "Pictures (*.bmp *.gif)", "All Files (*.*)"}));
  // A caption that shows its patterns names each once, in the form Qt reads; other brackets stay.
  struct Row {
    const char* filter;
    const char* shown;
  };
  for (const Row& row : {Row{"Tallowby backup (*.qzb)|*.qzb", "Tallowby backup (*.qzb)"},
                         Row{"All files (*.*)|*.*", "All files (*.*)"},
                         Row{"Pictures (*.bmp;*.gif)|*.gif;*.bmp", "Pictures (*.gif *.bmp)"},
                         Row{"Pictures (*.bmp, *.gif)|*.bmp; *.gif", "Pictures (*.bmp *.gif)"},
                         Row{"Text (plain)|*.txt", "Text (plain) (*.txt)"},
                         Row{"Backups (*.qzb)|*.zip", "Backups (*.qzb) (*.zip)"}}) {
    SCOPED_TRACE(row.filter);
    // A caption's own brackets are rewritten from the pattern part, in that part's order. Brackets
    // that do not match the patterns, as in Backups (*.qzb) with *.zip, are kept, and the patterns
    // are appended.
    EXPECT_EQ(QStringList{row.shown}, qtNameFilters(row.filter));
  }
  EXPECT_TRUE(qtNameFilters("").isEmpty());
  // An empty pattern part still gives an entry, with empty brackets.
  EXPECT_EQ(qtNameFilters("odd|"), QStringList{"odd ()"});
}

}  // namespace
