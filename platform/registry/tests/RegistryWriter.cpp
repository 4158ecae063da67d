// Writes COUNT settings as process ID and says "ok N" after each write that returned success.
// Used by the multi-process tests.
#include <cstdio>
#include <cstdlib>

#include "platform/registry/Registry.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: registry_writer ID COUNT\n");
    return 2;
  }
  const QString id = QString::fromLocal8Bit(argv[1]);
  const int count = std::atoi(argv[2]);
  for (int i = 0; i < count; ++i) {
    const QString section = QStringLiteral("Software\\Stress\\Writer%1").arg(id);
    const long rc = winreg::writeString(winreg::HKEY_CURRENT_USER, section, QStringLiteral("v%1").arg(i),
                                        QString::number(i));
    if (rc != winreg::ERROR_SUCCESS) {
      std::fprintf(stderr, "write %d failed: %ld\n", i, rc);
      return 1;
    }
    std::printf("ok %d\n", i);
    std::fflush(stdout);
  }
  return 0;
}
