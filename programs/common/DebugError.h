#pragma once
// The programs' debug error box: "Error" and the description, the number and the source on their
// own lines, shown only when the program's debug mode is on (nothing otherwise).
namespace com {
class Error;
}

namespace common {

void ShowDebugError(bool debugMode, const com::Error& error);

}  // namespace common
