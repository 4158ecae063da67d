/*
 * Expands %NAME% references in a string from the process environment, and turns registry result
 * codes into English messages, with a numbered fallback for any code not listed.
 */
#include "platform/registry/Registry.h"

namespace winreg {

// Copies the text in pieces up to each pair of '%' marks and puts the variable's value in place of
// a set name. A lone '%' with no partner, and all text after it, is copied unchanged.
QString ExpandEnvironmentStrings(const QString& text) {
  QString out;
  out.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    const qsizetype open = text.indexOf(QLatin1Char('%'), i);
    if (open < 0) break;
    const qsizetype close = text.indexOf(QLatin1Char('%'), open + 1);
    if (close < 0) break;
    out += text.mid(i, open - i);
    const QString name = text.mid(open + 1, close - open - 1);
    // An empty name, as in "%%", is never looked up and stays in the output as written.
    if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
      out += qEnvironmentVariable(name.toLocal8Bit().constData());
      i = close + 1;
    } else {
      // Unknown names stay as they stand; the closing '%' may open the next name.
      out += text.mid(open, close - open);
      // For "%A%B%" with A unset and B set, "%A" is copied, and the scan resumes at the second
      // '%', so "%B%" becomes B's value.
      i = close;
    }
  }
  out += text.mid(i);
  return out;
}

QString resultText(long code) {
  switch (code) {
    case ERROR_SUCCESS: return QStringLiteral("The operation completed successfully.");
    case ERROR_FILE_NOT_FOUND: return QStringLiteral("The system cannot find the file specified.");
    case ERROR_ACCESS_DENIED: return QStringLiteral("Access is denied.");
    case ERROR_INVALID_HANDLE: return QStringLiteral("The handle is invalid.");
    case ERROR_INVALID_PARAMETER: return QStringLiteral("The parameter is incorrect.");
    case ERROR_BAD_PATHNAME: return QStringLiteral("The specified path is invalid.");
    case ERROR_MORE_DATA: return QStringLiteral("More data is available.");
    case ERROR_NO_MORE_ITEMS: return QStringLiteral("No more data is available.");
    case ERROR_REGISTRY_CORRUPT: return QStringLiteral("The registry is corrupted.");
    case ERROR_REGISTRY_IO_FAILED: return QStringLiteral("An I/O operation initiated by the registry failed.");
    case ERROR_KEY_DELETED: return QStringLiteral("Illegal operation attempted on a registry key that has been marked for deletion.");
    // Any other code gives "Error " followed by the number, for example "Error 5." for a code of 5
    // that is not listed above.
    default: return QStringLiteral("Error %1.").arg(code);
  }
}

}  // namespace winreg
