#include "programs/ferrystow/PasswordCopy.h"

#include <algorithm>
#include <cstring>

namespace ferrystow {

int askPassword(bool& refused, char* buffer, int size, const std::function<void(QString&, bool&)>& raise) {
  if (refused || size <= 0) return 1;
  QString password;
  bool cancel = false;
  raise(password, cancel);
  // Blanks only, as the answer box's Trim does: a tab or line break is part of the password.
  qsizetype first = 0, last = password.size();
  while (first < last && password[first] == u' ') ++first;
  while (last > first && password[last - 1] == u' ') --last;
  password = password.mid(first, last - first);
  if (cancel || password.isEmpty()) {
    refused = true;
    return 1;
  }
  QByteArray bytes = password.left(kMaxPassword).toLocal8Bit();
  // Cut to the buffer on a character boundary, never inside a multi-byte character.
  qsizetype chars = std::min<qsizetype>(password.size(), kMaxPassword);
  while (bytes.size() > size - 1 && chars > 0) bytes = password.left(--chars).toLocal8Bit();
  const size_t length = size_t(bytes.size());
  std::memcpy(buffer, bytes.constData(), length);
  buffer[length] = '\0';
  return 0;
}

}  // namespace ferrystow
