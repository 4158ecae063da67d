/*
 * Creates the hosted control with the property bag read from the design-values resource. A
 * com::Error from either step is caught, logged with the ProgID and description, and turned into
 * null; other exceptions pass through.
 */
#include "programs/common/PlacedControl.h"

#include <QDebug>

#include "platform/com/Error.h"

namespace common {

std::unique_ptr<com::HostedControl> placeControl(const QString& progId, const QString& designValuesResource,
                                                 QWidget* form) {
  try {
    return std::make_unique<com::HostedControl>(progId, form, com::PropertyBag::fromFile(designValuesResource));
  } catch (const com::Error& e) {
    qWarning().noquote() << "the form runs without" << progId << "-" << e.description;
    return nullptr;
  }
}

}  // namespace common
