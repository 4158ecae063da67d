#pragma once
// The listing and folder calls of one FTP connection, as the window's worker thread makes them:
// nothing here touches a widget, and a failure comes back as data for the window to show.
#include <QString>
#include <cstdint>

#include "platform/inet/Internet.h"
#include "programs/wharfling/FTPitem.h"

namespace wharfling {

// What a failed step left behind, read on the thread that made the call (the server's last reply
// belongs to that thread).
struct FtpFailure {
  uint32_t error = 0;
  QString call;     // the library call, for the extended-error box ("FtpGetFile")
  QString action;   // what the user was doing ("Downloading a.txt")
  uint32_t replyCode = 0;
  QString replyText;
  QString refusal;  // a refusal with its own message, no library call involved

  bool failed() const { return error != 0 || !refusal.isEmpty(); }
};

// Asks for the last reply as the program always has: its size first, then the text.
FtpFailure captureFailure(uint32_t error, const QString& call, const QString& action);

// The plain message for a failure that is not the library's extended error.
QString FailureText(const FtpFailure& failure);

class RemoteFolders {
 public:
  RemoteFolders(inet::HINTERNET connection, QString serverKey)
      : connection_(connection), serverKey_(std::move(serverKey)) {}

  // The remote path of a tree key: the server text at its front is dropped ("" becomes "/").
  QString remotePath(const QString& key) const;
  // Changes the remote current folder; a refusal leaves it where it was.
  bool ChangeFolder(const QString& path, FtpFailure* failure) const;
  // Fills `items` with the folder's entries, each with its image key. An empty folder is no
  // failure. A folder that cannot be entered is not listed at all (the listing would show the
  // folder we are still in).
  bool ListFolder(const QString& folderKey, FTPitem& items, FtpFailure* failure) const;

  inet::HINTERNET connection() const { return connection_; }

 private:
  inet::HINTERNET connection_;
  QString serverKey_;
};

}  // namespace wharfling
