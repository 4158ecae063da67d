#pragma once
// Starting documents, folders, addresses and programs the way the suite's code asks the shell to.
// In scripted mode (see Automation.h) documents, folders and addresses are recorded, not opened;
// programs are started either way.
#include <QString>
#include <cstdint>
#include <vector>

class QWidget;

namespace shell {

// Results of ShellExecute: above 32 is success.
namespace se {
constexpr int kOk = 42;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kAccessDenied = 5;
constexpr int kNoAssociation = 31;
}  // namespace se

// Show commands; accepted and ignored (the desktop decides how a window opens).
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWDEFAULT = 10;

// verb "open" (or empty) of a document, folder, http(s)/ftp/file address or mailto: goes to the
// desktop; an executable file is started with `parameters` (split like a command line) in
// `directory`; "explore" opens a folder; "explorer.exe" with "/e,/root,DIR" opens DIR. A relative
// `file` is looked up in `directory`, then (for programs) on PATH.
int ShellExecute(QWidget* owner, const QString& verb, const QString& file, const QString& parameters,
                 const QString& directory, int showCmd);

// VB's Shell window styles.
constexpr int vbHide = 0;
constexpr int vbNormalFocus = 1;
constexpr int vbMinimizedFocus = 2;
constexpr int vbMaximizedFocus = 3;
constexpr int vbNormalNoFocus = 4;
constexpr int vbMinimizedNoFocus = 6;

// VB's Shell: starts a program ("path args..." or a path alone, blanks allowed) and returns its
// process id. Throws VbError 53 "File not found" when there is no such file and 5 "Invalid
// procedure call or argument" when it is not a program or cannot be started. The program gets
// `windowStyle` as its start-up window style (see StartupWindowStyle).
int64_t Shell(const QString& pathName, int windowStyle = vbNormalFocus);

// The window style this process was started with through Shell; vbNormalFocus when none. Programs
// this one starts do not inherit it.
int StartupWindowStyle();
// Gives `window` the start-up window style: hidden, minimised or maximised. Only the first call in
// a process applies it (the first window the program shows), later calls change nothing.
void ApplyStartupWindowStyle(QWidget& window);

// What the shell was asked while scripted (kept in memory for tests of the same process).
struct ShellRequest {
  QString verb;
  QString file;
  QString parameters;
  QString directory;
  QString outcome;  // "recorded", "started" or "opened"
  int result = 0;
};
std::vector<ShellRequest> recordedShellRequests();
void clearRecordedShellRequests();

}  // namespace shell
