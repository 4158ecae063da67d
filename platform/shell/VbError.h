#pragma once
// A run-time error as the suite's code sees it: number, source and description (the Err object).
#include <QString>

#include "platform/com/Error.h"
#include <cstdint>
#include <exception>
#include <string>

namespace shell {

// The same type the dispatch layer raises, so one handler catches both.
using VbError = com::Error;

// Numbers raised by the shell and form runtime.
namespace vberr {
constexpr int32_t kInvalidProcedureCall = 5;   // "Invalid procedure call or argument"
constexpr int32_t kFileNotFound = 53;          // "File not found"
constexpr int32_t kCancelSelected = 32755;     // "Cancel was selected."
constexpr int32_t kElementNotFound = 35601;    // "Element not found"
constexpr int32_t kKeyNotUnique = 35602;       // "Key is not unique in collection"
}  // namespace vberr

// The source the runtime puts into errors it raises: the application's name.
QString errorSource();

}  // namespace shell
