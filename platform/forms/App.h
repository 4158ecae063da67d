#pragma once
// VB's App object: what the running program knows about itself.
#include <QString>

namespace forms {

// Compiled into each program (see the generated per-program AppInfo file).
struct AppInfo {
  QString exeName;
  QString title;
  QString description;
  int major = 0;
  int minor = 0;
  int revision = 0;
};

class App {
 public:
  // Called once per program at static initialisation; returns true so it can seed a constant.
  static bool registerInfo(const AppInfo& info);
  // Called by main(): the command line is argv[1..] joined by single blanks.
  static void setCommandLine(int argc, char** argv);

  static QString Path();      // folder of the running executable, no trailing "/"
  static QString EXEName();   // the executable's file name without extension
  static QString Title();
  static void setTitle(const QString& title);
  static int Major();
  static int Minor();
  static int Revision();
  static QString FileDescription();
  static QString Command();   // VB's Command$
};

}  // namespace forms
