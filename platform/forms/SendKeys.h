#pragma once
// VB's SendKeys: keystrokes written as text ("^x", "+{TAB}", "{ENTER}", "abc") are queued and
// delivered, when the event loop next runs, to the widget that has the focus at that moment.
//
// Syntax: "+" Shift, "^" Ctrl, "%" Alt before a key or a group in parentheses; "~" Enter; braces
// name a key ({ENTER}, {TAB}, {ESC}, {BS}, {DEL}, {HOME}, {END}, {LEFT}, {F1}...) or quote one of
// the special characters ({+}, {^}, {%}, {~}, {(}, {{}...) and may repeat it ({LEFT 3}). A string
// that does not parse raises error 5 "Invalid procedure call or argument" and queues nothing.
#include <QString>

namespace forms {

// `wait`: deliver at once instead of queueing.
void SendKeys(const QString& keys, bool wait = false);

// How many keystrokes are still queued (tests wait on it).
int PendingSendKeys();

}  // namespace forms
