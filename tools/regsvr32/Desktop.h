#pragma once
// Whether the registration result can be shown in a message box. The tool is run from terminals,
// scripts and installers as often as from a desktop, and must never need a display.
namespace regsvr32 {

// Call before the application object. False when no display is named and no script answers the
// prompts (the message then goes to standard error). Otherwise arranges a private runtime folder when the session has none, and, when
// the caller did not choose a platform, a quiet fallback should the named display not answer.
bool prepareDesktop();

// Call after the application object: false when the display named did not answer and Qt fell back
// to drawing nowhere.
bool desktopReached();

}  // namespace regsvr32
