/*
 * Runs one zip library call for a cZip and routes the library's callbacks, as signals, to the cZip
 * held in Target, which VBZip itself does not set. VBZip registers the callbacks and the object's
 * options, then archives the names into the object's zip file. Callbacks reach an object only
 * while Target points at it.
 */
#include "programs/ferrystow/modZip.h"

#include <QCoreApplication>
#include <cstring>

#include "programs/ferrystow/PasswordCopy.h"
#include "programs/ferrystow/cZip.h"

struct modZipAccess {
  static bool& refused(cZip& z) { return z.passwordRefused_; }
  static const ziplib::ZipOptions& options(cZip& z) { return z.options_; }
};

namespace modZip {

cZip* Target = nullptr;

int VBZip(cZip& zip, const std::vector<std::string>& names, int count) {
  ziplib::ZipUserFunctions functions;
  functions.print = ZDLLPrnt;
  functions.password = ZDLLPass;
  functions.comment = ZDLLComm;
  functions.service = ZDLLServ;
  functions.progress = ZDLLProgress;
  ziplib::ZpInit(functions);
  ziplib::ZpSetOptions(modZipAccess::options(zip));
  const int result = ziplib::ZpArchive(count, zip.ZipFile().toStdString(), names);
  QCoreApplication::processEvents();
  return result;
}

int ZDLLPrnt(const char* text, unsigned long length) {
  if (!Target || length <= 1 || length >= 32000) return 0;
  QString message = QString::fromUtf8(text, qsizetype(length));
  message.replace('/', '\\');
  emit Target->Progress(1, message);
  return 0;
}

int ZDLLServ(const char* text, unsigned long length) {
  if (!Target || length <= 1 || length >= 32000) return 0;
  bool cancel = false;
  emit Target->Cancel(QString::fromUtf8(text, qsizetype(strnlen(text, length))), cancel);
  return cancel ? 1 : 0;
}

int ZDLLPass(char* buffer, int size, const char* prompt, const char* name) {
  if (!Target) return 1;
  return ferrystow::askPassword(modZipAccess::refused(*Target), buffer, size,
                                [](QString& password, bool& cancel) { emit Target->PasswordRequest(password, cancel); });
}

// Every archive gets an empty comment: a zero in the first byte ends the string.
void ZDLLComm(char* comment) { comment[0] = '\0'; }

// done is a fraction: 0.5 becomes 50, and 0.996 rounds up to 100.
void ZDLLProgress(double done) {
  if (!Target) return;
  // The listener decides when the window paints: not on every step.
  emit Target->ProgressPercent(int(done * 100 + 0.5));
}

}  // namespace modZip
