#pragma once
// A control that a form carries from design time: created by ProgID and given the design-time values
// kept beside the form (a JSON resource).
#include <QString>
#include <memory>

#include "platform/com/HostedControl.h"

namespace common {

// Null, with the reason logged, when the control cannot be created: the form still opens without it.
std::unique_ptr<com::HostedControl> placeControl(const QString& progId, const QString& designValuesResource,
                                                 QWidget* form);

}  // namespace common
