/*
 * Turns failed inet calls into messages, and maps the tree's folder keys onto server paths for
 * changing and listing folders. captureFailure records the error, the call and the action, along
 * with the server's last reply. FailureText builds the message for the person: a refusal set by
 * the caller wins, and otherwise the text combines the action with a reason from reasonFor.
 * ChangeFolder and ListFolder fill the caller's failure only when they return false, so failure
 * must be non-null.
 */
#include "programs/wharfling/RemoteFolders.h"

#include <QByteArray>

#include "programs/wharfling/Images.h"

namespace wharfling {
namespace {

// An error with no case is shown by its number, e.g. "error 12345".
QString reasonFor(uint32_t error) {
  switch (error) {
    case inet::ERROR_INTERNET_INCORRECT_USER_NAME:
    case inet::ERROR_INTERNET_INCORRECT_PASSWORD: return QStringLiteral("the server refused the user name or password");
    case inet::ERROR_INTERNET_CANNOT_CONNECT: return QStringLiteral("the server cannot be reached");
    case inet::ERROR_INTERNET_NAME_NOT_RESOLVED: return QStringLiteral("the server name is not known");
    case inet::ERROR_INTERNET_TIMEOUT: return QStringLiteral("the server did not answer in time");
    case inet::ERROR_INTERNET_CONNECTION_ABORTED: return QStringLiteral("the connection to the server was lost");
    case inet::ERROR_FILENAME_EXCED_RANGE: return QStringLiteral("the name is too long for the local disk");
    case inet::ERROR_ACCESS_DENIED: return QStringLiteral("the local file cannot be opened");
    case inet::ERROR_WRITE_FAULT: return QStringLiteral("the local file cannot be written");
    case inet::ERROR_READ_FAULT: return QStringLiteral("the local file cannot be read");
    case inet::ERROR_FILE_NOT_FOUND: return QStringLiteral("the local file does not exist");
    case inet::ERROR_PATH_NOT_FOUND: return QStringLiteral("the local folder does not exist");
    case inet::ERROR_INVALID_NAME: return QStringLiteral("the name holds characters that cannot be sent to the server");
    case inet::ERROR_INVALID_HANDLE:
    case inet::ERROR_INTERNET_INCORRECT_HANDLE_TYPE: return QStringLiteral("there is no connection to a server");
    default: return QStringLiteral("error %1").arg(error);
  }
}

}  // namespace

FtpFailure captureFailure(uint32_t error, const QString& call, const QString& action) {
  FtpFailure f;
  f.error = error;
  f.call = call;
  f.action = action;
  uint32_t length = 0;
  // The first call passes no buffer, so that only the length of the reply is filled in.
  inet::InternetGetLastResponseInfo(f.replyCode, nullptr, length);
  // One extra zero byte is added, so the text always ends in a NUL even when the reply fills the
  // reported length.
  QByteArray buffer(qsizetype(length) + 1, '\0');
  length = uint32_t(buffer.size());
  inet::InternetGetLastResponseInfo(f.replyCode, buffer.data(), length);
  f.replyText = QString::fromUtf8(buffer.constData());  // up to the first NUL
  return f;
}

QString FailureText(const FtpFailure& failure) {
  if (!failure.refusal.isEmpty()) return failure.refusal;
  // For example, the action "Listing the folder /pub" with a timeout gives "Listing the folder
  // /pub failed: the server did not answer in time."
  QString text = QStringLiteral("%1 failed: %2.").arg(failure.action, reasonFor(failure.error));
  const QString reply = failure.replyText.trimmed();
  // The reply is added only when the server sent a code and some non-blank text.
  if (failure.replyCode != 0 && !reply.isEmpty()) text += QStringLiteral("\n\nThe server's last reply: ") + reply;
  return text;
}

QString RemoteFolders::remotePath(const QString& key) const {
  QString remote = key;
  // The length of the server key is cut from the front. For example, with server key "srv",
  // "srv/pub" becomes "/pub", and "srv" alone becomes empty and then "/".
  if (!serverKey_.isEmpty() && key.contains(serverKey_)) remote = key.mid(serverKey_.size());
  return remote.isEmpty() ? QStringLiteral("/") : remote;
}

bool RemoteFolders::ChangeFolder(const QString& path, FtpFailure* failure) const {
  if (path.isEmpty()) {
    // An empty path is refused before any call, and the refusal text is all FailureText will show.
    failure->refusal = QStringLiteral("Please enter the directory to CD");
    return false;
  }
  const QString remote = remotePath(path);
  if (inet::FtpSetCurrentDirectory(connection_, remote)) return true;
  *failure = captureFailure(inet::GetLastError(), QStringLiteral("rcd"), QStringLiteral("Opening the folder ") + remote);
  return false;
}

bool RemoteFolders::ListFolder(const QString& folderKey, FTPitem& items, FtpFailure* failure) const {
  items.clear();
  // An empty key skips the change of folder and lists the server's current folder.
  if (!folderKey.isEmpty() && !ChangeFolder(folderKey, failure)) return false;
  const QString action = QStringLiteral("Listing the folder ") + remotePath(folderKey);
  inet::FindData data;
  const inet::HINTERNET search = inet::FtpFindFirstFile(connection_, QStringLiteral("*.*"), data, 0, 0);
  if (!search) {
    const uint32_t error = inet::GetLastError();
    // No match on the first search is an empty folder, and counts as success with no entries.
    if (error == inet::ERROR_NO_MORE_FILES) return true;
    *failure = captureFailure(error, QStringLiteral("FtpFindFirstFile"), action);
    return false;
  }
  do {
    // The whole name: one cut at a NUL or line break would name another file.
    Class1* entry = items.Add(data.name, data.name, static_cast<int16_t>(data.attributes), folderKey, {});
    entry->Unique = data.unique;
    entry->Size = data.size;
    entry->Modified = data.lastWriteTime;
  } while (inet::InternetFindNextFile(search, data));
  // The error is read before the handle is closed, so the error reported is the one that ended the
  // search.
  const uint32_t error = inet::GetLastError();
  inet::InternetCloseHandle(search);
  if (error != inet::ERROR_NO_MORE_FILES) {
    *failure = captureFailure(error, QStringLiteral("InternetFindNextFile"), action);
    return false;
  }
  // Icons are set only after the whole listing has succeeded, so a failed listing returns no
  // icons.
  for (Class1* entry : items.NewEnum()) entry->Icon = IconKeyFor(entry->FileName, entry->Attrib);
  return true;
}

}  // namespace wharfling
