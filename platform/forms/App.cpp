/*
 * Keeps what a program knows about itself in one shared state: the registered AppInfo, a title
 * that overrides it once set, and the command line. Path and EXEName read the running executable
 * instead.
 */
#include "platform/forms/App.h"

#include <QFileInfo>
#include <QStringList>

namespace forms {
namespace {

struct State {
  AppInfo info;
  QString title;
  bool titleSet = false;
  QString command;
};

// A function-local static is made on first use, so it exists whenever registerInfo is first
// called.
State& state() {
  static State s;  // registerInfo runs during static initialisation
  return s;
}

QFileInfo executable() { return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()); }

}  // namespace

bool App::registerInfo(const AppInfo& info) {
  state().info = info;
  return true;
}

void App::setCommandLine(int argc, char** argv) {
  QStringList parts;
  // argv[0] is skipped and quoting is not kept, so one argument "a b" reads the same as two.
  for (int i = 1; i < argc; ++i) parts << QString::fromLocal8Bit(argv[i]);
  state().command = parts.join(u' ');
}

QString App::Path() {
  const QFileInfo exe = executable();
  return exe.exists() ? exe.absolutePath() : QString();
}

QString App::EXEName() {
  const QFileInfo exe = executable();
  if (!exe.exists()) return state().info.exeName;
  const QString name = exe.fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  // Only the last extension goes: "my.tool.bin" gives "my.tool", and a leading dot, as in ".run",
  // keeps the whole name.
  return dot > 0 ? name.left(dot) : name;
}

QString App::Title() {
  // A title once set wins, even an empty one.
  if (state().titleSet) return state().title;
  return state().info.title.isEmpty() ? EXEName() : state().info.title;
}

void App::setTitle(const QString& title) {
  state().title = title;
  state().titleSet = true;
}

int App::Major() { return state().info.major; }
int App::Minor() { return state().info.minor; }
int App::Revision() { return state().info.revision; }
QString App::FileDescription() { return state().info.description; }
QString App::Command() { return state().command; }

}  // namespace forms
