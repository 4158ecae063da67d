#pragma once
// The errors of keyed collections.
#include "platform/forms/VbError.h"

namespace forms {
[[noreturn]] void raiseElementNotFound();
[[noreturn]] void raiseKeyNotUnique();
}  // namespace forms
