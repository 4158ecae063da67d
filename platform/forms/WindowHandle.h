#pragma once
// Window handles: a number per top-level window that callers pass around where the suite's code
// passes a form's hWnd (an owner for a dialog, for instance).
#include <cstdint>

class QWidget;

namespace forms {

// The handle of the widget's top-level window: non-zero and never reused in this process; 0 for null.
int32_t hWnd(QWidget* widget);
// The top-level window a handle names, or null when it names none (0, unknown, or since destroyed).
QWidget* windowFromHandle(int32_t handle);

}  // namespace forms
