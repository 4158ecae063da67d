#pragma once
// The contract of the about control (plaqueton3.ocx, ProgID "Tallowby_About_Control.About").
// In an unattended run (a scripted seam) ShowAbout shows no box: it asks the seam for the password
// as an input box, and an answer equal to HiddenMenuPass raises HiddenMenu.
#include "platform/com/Dispatch.h"

namespace about {

inline const QString kProgId = QStringLiteral("Tallowby_About_Control.About");
inline const QString kLibraryFile = QStringLiteral("plaqueton3.ocx");

enum DispIds : com::DispId {
  kAppName = 0x68030009,
  kVersion = 0x68030008,
  kLogo = 0x68030007,
  kHiddenMenuPass = 0x68030006,
  kSplash_Logo = 0x6803000C,
  kSpecialThanks = 0x68030013,
  kShowSpecialThanks = 0x68030014,
  kShowAbout = 0x6003000B,
  kShowSplash = 0x60030011,
  kHideSplash = 0x60030012,
};

enum EventIds : com::DispId { kHiddenMenu = 1 };

// The password the suite's programs that have hidden options give their about box.
inline const QString kSuitePassword = QStringLiteral("QRWZTK");

}  // namespace about
