// Writes COUNT settings as process ID and says "ok N" after each write that returned success.
// With a third argument "gate" it first says "ready" and waits for a line on its input, so that
// several writers can be let go at the same moment. Used by the multi-process tests.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/registry/Registry.h"

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "gate") == 0)) {
    std::fprintf(stderr, "usage: registry_writer ID COUNT [gate]\n");
    return 2;
  }
  if (argc == 4) {
    std::printf("ready\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) return 2;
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
