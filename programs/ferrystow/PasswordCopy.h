#pragma once
// The password callback both wrappers share.
#include <QString>
#include <functional>

namespace ferrystow {

inline constexpr int kMaxPassword = 254;

// Asks through raise unless refused; an empty answer or a cancel refuses for the rest of
// the run (returns 1). Else copies at most kMaxPassword characters, never more than the
// buffer holds, and returns 0.
int askPassword(bool& refused, char* buffer, int size, const std::function<void(QString&, bool&)>& raise);

}  // namespace ferrystow
