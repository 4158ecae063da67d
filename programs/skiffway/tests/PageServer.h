#pragma once
// A local HTTP server for the whole test run, serving a folder of pages written at start.
#include <QString>
#include <functional>

namespace pages {

// "http://127.0.0.1:PORT/" followed by `path`.
QString url(const QString& path = {});
// "127.0.0.1:PORT" and "/" `path` when there is one: an address as a person types it.
QString typed(const QString& path = {});
// The folder the server serves.
QString folder();

// Runs the event loop until `condition` holds or `timeoutMs` pass. The engine needs a running loop:
// polling with sleeps in between (QTest::qWaitFor) slows every page load down to seconds.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 15000);

}  // namespace pages
