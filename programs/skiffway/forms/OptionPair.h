#pragma once
// A setting shown as two option buttons in a frame: index 0 "True", index 1 "False".
#include <QGroupBox>
#include <QRadioButton>
#include <array>

namespace skiffway {

struct OptionPair {
  QGroupBox* frame = nullptr;
  std::array<QRadioButton*, 2> opt{};

  // Index 0 gets the value, index 1 its negation.
  void fill(bool value) const {
    opt[0]->setChecked(value);
    opt[1]->setChecked(!value);
  }
  bool value() const { return opt[0]->isChecked(); }
};

// A frame with the caption and its two options side by side.
OptionPair makeOptionPair(const QString& caption, QWidget* parent);

}  // namespace skiffway
