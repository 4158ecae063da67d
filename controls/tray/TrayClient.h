#pragma once
// The contract of the tray control (perchlet2.ocx, ProgID "Tray_Control.Tray"): member ids and the
// events a program's main window handles. Included by the control and by every caller.
#include "platform/com/Dispatch.h"

namespace tray {

inline const QString kProgId = QStringLiteral("Tray_Control.Tray");
inline const QString kLibraryFile = QStringLiteral("perchlet2.ocx");

enum DispIds : com::DispId {
  kEnabled = -514,
  kPicture = 0x68030001,
  kToolTip = -517,
  kInTray = 0x68030000,
  kShow = 0x60030004,
  kHide = 0x60030005,
};

// Events, in the event interface's order. Click, DblClick, MouseDown and MouseUp carry (eButton,
// Shift); MouseMove carries (Shift).
enum EventIds : com::DispId {
  kClick = -600,
  kDblClick = -601,
  kMouseDown = -605,
  kMouseUp = -607,
  kMouseMove = -606,
};

enum Button : int32_t { kLeftButton = 1, kRightButton = 2 };

}  // namespace tray
