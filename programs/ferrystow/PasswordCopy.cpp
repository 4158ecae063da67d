#include "programs/ferrystow/PasswordCopy.h"

#include <algorithm>
#include <cstring>

namespace ferrystow {

int askPassword(bool& refused, char* buffer, int size, const std::function<void(QString&, bool&)>& raise) {
  if (refused || size <= 0) return 1;
  QString password;
  bool cancel = false;
  raise(password, cancel);
  password = password.trimmed();
  if (cancel || password.isEmpty()) {
    refused = true;
    return 1;
  }
  const QByteArray bytes = password.left(kMaxPassword).toLocal8Bit();
  const size_t length = std::min<size_t>(size_t(bytes.size()), size_t(size) - 1);
  std::memcpy(buffer, bytes.constData(), length);
  buffer[length] = '\0';
  return 0;
}

}  // namespace ferrystow
