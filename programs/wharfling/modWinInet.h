#pragma once
// The status line: a text per step of a session, and the code of the step shown last.
#include <QString>
#include <cstdint>

class QLabel;

namespace wharfling {

enum StatusCode : int32_t {
  kStatusCleared = 0,
  kStatusConnecting = 1,
  kStatusRetrivingFolders = 2,
  kStatusListingFolders = 3,
  kStatusListingFiles = 4,
  kStatusUploading = 5,
  kStatusDownloading = 6,
  kStatusTobbit = 7,
};

QString StatusText(int32_t code);

class modWinInet {
 public:
  // Shows the code's text on `line` and remembers the code.
  static void SetStatus(QLabel* line, int32_t code);
  static int32_t LastStatus();
  static void reset();
};

}  // namespace wharfling
