#pragma once
// What a process that shows web pages must do before it builds its QApplication.
namespace web {

// Shares OpenGL contexts (QtWebEngine needs it) and, when running as root, switches Chromium's
// sandbox off: Chromium refuses to start a sandboxed renderer for root.
void prepareApplication();

}  // namespace web
