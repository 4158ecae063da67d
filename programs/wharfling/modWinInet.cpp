#include "programs/wharfling/modWinInet.h"

#include <QLabel>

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
  // The FTP calls run off the window's thread, so the line repaints by itself; letting events run
  // here would let clicks in halfway through a log-on.
  if (line) line->setText(StatusText(code));
}

int32_t modWinInet::LastStatus() { return lastStatus; }
void modWinInet::reset() { lastStatus = 0; }

}  // namespace wharfling
