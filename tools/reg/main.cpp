/*
 * Passes the arguments to regtool::run, prints its output and error text, and returns its exit
 * code.
 */
#include <cstdio>

#include "tools/reg/RegCommand.h"

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const regtool::Result r = regtool::run(args);
  std::fputs(r.out.toLocal8Bit().constData(), stdout);
  std::fputs(r.err.toLocal8Bit().constData(), stderr);
  return r.exitCode;
}
