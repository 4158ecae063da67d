/*
 * Applies or reloads a property page's fields, clearing its changed flag.
 */
#include "platform/com/PropertyPage.h"

namespace com {

void PropertyPage::apply() {
  writeFields();
  changed_ = false;
  emit applied();
}

void PropertyPage::readBack() {
  readFields();
  changed_ = false;
}

}  // namespace com
