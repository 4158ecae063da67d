/*
 * Builds the frame for one setting with its True and False buttons side by side. Because both
 * buttons share the frame as parent, Qt keeps them exclusive, and the stretch holds them at the
 * left.
 */
#include "programs/skiffway/forms/OptionPair.h"

#include <QHBoxLayout>

namespace skiffway {

OptionPair makeOptionPair(const QString& caption, QWidget* parent) {
  OptionPair pair;
  pair.frame = new QGroupBox(caption, parent);
  pair.opt[0] = new QRadioButton(QStringLiteral("True"), pair.frame);
  pair.opt[1] = new QRadioButton(QStringLiteral("False"), pair.frame);
  auto* row = new QHBoxLayout(pair.frame);
  row->addWidget(pair.opt[0]);
  row->addWidget(pair.opt[1]);
  row->addStretch(1);
  return pair;
}

}  // namespace skiffway
