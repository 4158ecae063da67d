/*
 * Builds the modal search dialog: a field chooser filled from SearchChoices, so its index lines up
 * with the record fields, a text box, and OK and Cancel buttons. The caller reads cmbSearchType's
 * index and txtSearch's text only after checking that Cancel is false.
 */
#include "programs/rolodane/forms/frmSearch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "programs/rolodane/modEntry.h"

namespace rolodane {

frmSearch::frmSearch(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Search"));
  cmbSearchType = new QComboBox(this);
  cmbSearchType->addItems(SearchChoices());
  txtSearch = new QLineEdit(this);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  OKButton->setDefault(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Search in:"), this), 0, 0);
  grid->addWidget(cmbSearchType, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Search for:"), this), 1, 0);
  grid->addWidget(txtSearch, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  grid->addLayout(buttons, 2, 0, 1, 2);
  // Cancel is set before accept or reject, so a caller reading it after the modal loop knows which
  // button ended the dialog.
  connect(OKButton, &QPushButton::clicked, this, [this] {
    Cancel = false;
    accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    Cancel = true;
    reject();
  });
  // Form_Load resets Cancel to true, so a dialog closed from its frame counts as cancelled.
  Form_Load();
}

void frmSearch::Form_Load() {
  cmbSearchType->setCurrentIndex(0);
  Cancel = true;
}

}  // namespace rolodane
