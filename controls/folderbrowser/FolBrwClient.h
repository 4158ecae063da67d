#pragma once
// The contract of the folder browser control (foldwick3.ocx, ProgID "Folder_Browser.FolBrw").
#include "platform/com/Dispatch.h"

namespace folbrw {

inline const QString kProgId = QStringLiteral("Folder_Browser.FolBrw");
inline const QString kLibraryFile = QStringLiteral("foldwick3.ocx");

enum DispIds : com::DispId {
  kIcon = 0x68030000,
  kTitle = 0x68030001,
  kEnabled = 0x68030002,
  kGetSpecialFolderPath = 0x60030003,
  kBrowse = 0x60030004,  // (optional Window_Title = "|", optional Owner_hWnd = 0)
  kGetTempPath = 0x60030009,
  kMakeTempFile = 0x6003000A,
};

constexpr int32_t kErrInvalidOwner = static_cast<int32_t>(0x80040001u);

// The special folders the programs ask for.
enum : int32_t { PERSONAL = 5, WINDOWS = 36 };

}  // namespace folbrw
