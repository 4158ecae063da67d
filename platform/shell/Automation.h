#pragma once
// Unattended runs: whether the process answers its prompts from a script instead of a person, and
// the transcript of everything it asked, opened or printed.
//
// The transcript ($TALLOWBY_TRANSCRIPT) gets one line per event, appended (several processes may
// share the file). Fields are separated by a tab; within a field a backslash is written "\\", a tab
// "\t" and any line break (CR LF, LF or CR) "\n". The first field names the event:
//   prompt lines   msgbox|inputbox|open|save|color|font|printer|folder  title  text  answer  source  detail
//                  source: "script" (answered from the script), "default" (the script had no answer
//                  left: a message box took its default button, a dialog was cancelled) or "user";
//                  detail: the message box style, the dialog's filter or initial value
//   shell lines    shell  verb  file  parameters  folder  outcome  result
//                  outcome: "recorded" (not performed: scripted mode), "started" or "opened"
//   print lines    print  document  target  pages
#include <QString>
#include <QStringList>

namespace shell {

// True when $TALLOWBY_SCRIPT is set or a test switched the scripted seam on.
bool isScripted();
// Switches scripted mode on or off for this process, overriding the environment; returns the
// previous state.
bool setScripted(bool on);

// Appends one line to $TALLOWBY_TRANSCRIPT, if set. Never fails the caller.
void writeTranscript(const QString& kind, const QStringList& fields);
// One field as it appears in the transcript.
QString transcriptField(const QString& text);

}  // namespace shell
