// The spelling dialog a person answers: the unknown word, suggestions, and the choices.
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/forms/Interaction.h"
#include "platform/forms/QtInteraction.h"

namespace forms {

// Shows a modal dialog to a person. Change answers with the "Change to" text, Ignore and Add
// answer with no text, and Cancel or closing the window gives nullopt; without a QApplication it
// returns nullopt at once.
std::optional<SpellingAnswer> Interaction::spellingDialog(const QString& title, const SpellingRequest& request) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;  // no one to ask
  // Held until the function returns, so it spans the whole exec below.
  const PromptCursor asking;

  // Owned by the active window, if there is one; the child widgets below are parented to the
  // dialog and go with it.
  QDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(title);
  auto* grid = new QGridLayout(&dialog);
  auto* word = new QLabel(&dialog);
  word->setText(QObject::tr("Not in dictionary:"));
  auto* notFound = new QLineEdit(request.word, &dialog);
  notFound->setReadOnly(true);
  // Starts with the first suggestion, or with the unknown word itself when there are none.
  auto* changeTo = new QLineEdit(request.suggestions.value(0, request.word), &dialog);
  auto* suggestions = new QListWidget(&dialog);
  suggestions->addItems(request.suggestions);
  if (!request.suggestions.isEmpty()) suggestions->setCurrentRow(0);
  // Picking a suggestion overwrites whatever was typed into "Change to".
  QObject::connect(suggestions, &QListWidget::currentTextChanged, changeTo, &QLineEdit::setText);

  auto* change = new QPushButton(QObject::tr("&Change"), &dialog);
  auto* ignore = new QPushButton(QObject::tr("&Ignore"), &dialog);
  auto* add = new QPushButton(QObject::tr("&Add"), &dialog);
  auto* cancel = new QPushButton(QObject::tr("Cancel"), &dialog);
  // Enter chooses Change.
  change->setDefault(true);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {change, ignore, add}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(cancel);

  auto* changeLabel = new QLabel(QObject::tr("Change &to:"), &dialog);
  changeLabel->setBuddy(changeTo);
  auto* suggestionsLabel = new QLabel(QObject::tr("&Suggestions:"), &dialog);
  suggestionsLabel->setBuddy(suggestions);
  grid->addWidget(word, 0, 0);
  grid->addWidget(notFound, 0, 1);
  grid->addWidget(changeLabel, 1, 0);
  grid->addWidget(changeTo, 1, 1);
  grid->addWidget(suggestionsLabel, 2, 0, Qt::AlignTop);
  grid->addWidget(suggestions, 2, 1);
  // The button column spans all three grid rows, to the right of the fields.
  grid->addLayout(buttons, 0, 2, 3, 1);

  // Filled in by the button lambdas, which capture by reference; exec runs them before it returns,
  // so the locals are still alive.
  std::optional<SpellingAnswer> answer;
  QObject::connect(change, &QPushButton::clicked, &dialog, [&] {
    answer = SpellingAnswer{SpellingAnswer::Change, changeTo->text()};
    dialog.accept();
  });
  QObject::connect(ignore, &QPushButton::clicked, &dialog, [&] {
    answer = SpellingAnswer{SpellingAnswer::Ignore, {}};
    dialog.accept();
  });
  QObject::connect(add, &QPushButton::clicked, &dialog, [&] {
    answer = SpellingAnswer{SpellingAnswer::Add, {}};
    dialog.accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // Double-clicking a suggestion acts as Change with whatever "Change to" holds.
  QObject::connect(suggestions, &QListWidget::itemDoubleClicked, change, &QPushButton::click);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return answer;
}

}  // namespace forms
