#pragma once
// The runtime's error type (shared with the shell layer, which forms builds on).
#include "platform/shell/VbError.h"

namespace forms {
using VbError = shell::VbError;
namespace vberr = shell::vberr;
}  // namespace forms
