#include "programs/wharfling/modWinInet.h"

#include <QLabel>

#include "platform/forms/Runtime.h"

namespace wharfling {
namespace {
int32_t lastStatus = 0;
}

QString StatusText(int32_t code) {
  switch (code) {
    case kStatusConnecting: return QStringLiteral("Connecting");
    case kStatusRetrivingFolders: return QStringLiteral("Retriving Folders");
    case kStatusListingFolders: return QStringLiteral("Listing Folders");
    case kStatusListingFiles: return QStringLiteral("Listing Files");
    case kStatusUploading: return QStringLiteral("Uploading File");
    case kStatusDownloading: return QStringLiteral("Downloading File");
    case kStatusTobbit: return QStringLiteral("Setting up for Tobbit");
    default: return {};
  }
}

void modWinInet::SetStatus(QLabel* line, int32_t code) {
  lastStatus = code;
  if (line) line->setText(StatusText(code));
  // Every library call blocks the window: repaint the line before the next one starts.
  forms::DoEvents();
}

int32_t modWinInet::LastStatus() { return lastStatus; }
void modWinInet::reset() { lastStatus = 0; }

}  // namespace wharfling
