/*
 * Runs one unzip library call for a cUnzip and routes the library's callbacks back to it. VBUnzip
 * points Target at the object, builds the include and exclude name arrays, copies its options and
 * hands the callbacks over. Each callback turns the library's text into Qt strings and emits a
 * signal on Target, or appends a listed entry to it. Target is cleared on return and on each
 * caught error, and every callback does nothing while it is null.
 */
#include "programs/ferrystow/modUnzip.h"

#include <QCoreApplication>
#include <cstring>

#include "platform/com/Error.h"
#include "programs/ferrystow/NameArray.h"
#include "programs/ferrystow/PasswordCopy.h"
#include "programs/ferrystow/cUnzip.h"

// Gives the functions here writable references to cUnzip's private state.
struct modUnzipAccess {
  static bool& refused(cUnzip& u) { return u.passwordRefused_; }
  static ziplib::UnzipOptions& options(cUnzip& u) { return u.options_; }
  static QVector<cUnzipEntry>& entries(cUnzip& u) { return u.entries_; }
  static int& result(cUnzip& u) { return u.lastResult_; }
};

namespace modUnzip {

cUnzip* Target = nullptr;

int VBUnzip(cUnzip& unzip, const QStringList& includeNames, bool listOnly) {
  const QString source = ferrystow::exeName() + ".VBUnzip";
  Target = &unzip;
  // Reset on each call, so a password refused in an earlier call does not stop this one from
  // asking.
  modUnzipAccess::refused(unzip) = false;
  try {
    const std::vector<std::string> include = ferrystow::nameArray(includeNames, source);
    const std::vector<std::string> exclude = ferrystow::nameArray({}, source);
    ziplib::UnzipOptions options = modUnzipAccess::options(unzip);
    options.listOnly = listOnly;
    // A listing extracts nothing, so only the copy's extraction folder is cleared; the object's
    // own options stay as they were.
    if (listOnly) options.extractDir.clear();
    ziplib::UnzipUserFunctions functions;
    functions.print = UzDLLPrnt;
    functions.sound = nullptr;
    functions.replace = UzDLLRep;
    functions.password = UzDLLPass;
    functions.message = UzReceiveDLLMessage;
    functions.service = UzDLLServ;
    functions.notice = UzDLLNotice;
    const int result =
        ziplib::Wiz_SingleEntryUnzip(int(includeNames.size()), include, 0, exclude, options, functions);
    QCoreApplication::processEvents();
    Target = nullptr;
    modUnzipAccess::result(unzip) = result;
    return result;
  } catch (const com::Error& e) {
    Target = nullptr;
    modUnzipAccess::result(unzip) = -1;
    throw com::Error(e.number, source, e.description);
  } catch (const std::exception& e) {
    Target = nullptr;
    modUnzipAccess::result(unzip) = -1;
    throw com::Error(com::err::kInvalidProcedureCall, source, QString::fromLocal8Bit(e.what()));
  }
}

int UzDLLPrnt(const char* text, unsigned long length) {
  // Lengths of 0 or 1 and of 32000 or more are dropped; a two-byte text such as "ab" is emitted.
  if (!Target || length <= 1 || length >= 32000) return 0;
  QString message = QString::fromUtf8(text, qsizetype(length));
  message.replace('/', '\\');
  emit Target->Progress(1, message);
  return 0;
}

int UzDLLServ(const char* text, unsigned long length) {
  if (!Target || length <= 1 || length >= 32000) return 0;
  bool cancel = false;
  // A listener sets cancel to true to stop the library, which then receives 1.
  emit Target->Cancel(QString::fromUtf8(text, qsizetype(strnlen(text, length))), cancel);
  return cancel ? 1 : 0;
}

int UzDLLPass(char* buffer, int size, const char* prompt, const char* name) {
  if (!Target) return 1;
  return ferrystow::askPassword(modUnzipAccess::refused(*Target), buffer, size,
                                [](QString& password, bool& cancel) { emit Target->PasswordRequest(password, cancel); });
}

int UzDLLRep(char* fileName, unsigned size) {
  // The listener sees IDM_REPLACE_NO first, so a listener that changes nothing keeps the existing
  // file.
  int response = ziplib::IDM_REPLACE_NO;
  if (!Target) return response;
  QString name = QString::fromUtf8(fileName, qsizetype(strnlen(fileName, size)));
  name.replace('/', '\\');
  emit Target->OverwritePrompt(name, response);
  return response;
}

void UzDLLNotice(const ziplib::EntryNotice& notice) {
  if (!Target) return;
  emit Target->EntryChanged(notice.kind == ziplib::EntryNotice::Renamed, QString::fromStdString(notice.name),
                            QString::fromStdString(notice.writtenAs), QString::fromStdString(notice.reason));
}

void UzReceiveDLLMessage(const ziplib::EntryInfo& info) {
  if (!Target) return;
  const QString full = QString::fromUtf8(info.name.c_str());
  const qsizetype slash = full.lastIndexOf('/');
  cUnzipEntry entry;
  entry.Folder = slash < 0 ? QString() : full.left(slash);
  entry.Filename = full.mid(slash + 1);
  // A folder entry ends in "/" and leaves an empty file name, so it is not listed;
  // "sub/deep/c.bin" gives folder "sub/deep" and name "c.bin".
  if (entry.Filename.isEmpty()) return;
  entry.Size = qint64(info.size);
  entry.PackedSize = qint64(info.packedSize);
  entry.Factor = int(info.factor);
  entry.Method = QString::fromUtf8(info.method.c_str());
  // Seconds are not passed on, so every listed date has second 0.
  entry.Date = QDateTime(QDate(info.year, info.month, info.day), QTime(info.hour, info.minute, 0));
  entry.Crc = info.crc;
  entry.Encrypted = (info.flags & ziplib::kEncryptedFlag) != 0;
  entry.Selected = true;
  modUnzipAccess::entries(*Target).push_back(entry);
}

}  // namespace modUnzip
