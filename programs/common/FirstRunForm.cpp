/*
 * Lays out the welcome label above a row holding the new and open buttons, under the fixed title
 * "Welcome". Each button is connected to a pure virtual handler that the program's own derived
 * form implements.
 */
#include "programs/common/FirstRunForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace common {

FirstRunForm::FirstRunForm(QWidget* owner, const QString& welcome, const QString& newCaption,
                           const QString& openCaption)
    : QDialog(owner) {
  setWindowTitle(QStringLiteral("Welcome"));
  lblWelc = new QLabel(welcome, this);
  cmdNew = new QPushButton(newCaption, this);
  cmdOpen = new QPushButton(openCaption, this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdNew);
  buttons->addWidget(cmdOpen);
  auto* window = new QVBoxLayout(this);
  window->addWidget(lblWelc);
  window->addLayout(buttons);
  // The lambdas call through the virtual functions at click time, after construction, so the
  // derived form's overrides run.
  connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
  connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
}

}  // namespace common
