/*
 * Implements the handle-based FTP calls on top of FtpConnection. All handles live in one
 * process-wide table that maps counter-issued numbers to a kind and a parent. Sessions hold only
 * default timeouts, connections own an FtpConnection guarded by its own mutex, and searches hold a
 * finished, filtered listing handed out one entry at a time. The last error and last server reply
 * are thread-local, so each thread sees only its own results. Closing a handle removes it and all
 * its descendants from the table and cancels their connections; a call that already holds a
 * shared_ptr finishes on the removed object.
 */
#include "platform/inet/Internet.h"

#include "platform/inet/FtpConnection.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace inet {
namespace {

constexpr int kDefaultTimeoutMs = 15000;

struct Handle {
  enum class Kind { Session, Connection, Search } kind;
  // The handle this one was opened through, 0 for sessions; InternetCloseHandle follows it to
  // close descendants.
  HINTERNET parent = 0;
  int connectTimeoutMs = kDefaultTimeoutMs;
  int receiveTimeoutMs = kDefaultTimeoutMs;
  std::unique_ptr<FtpConnection> ftp;  // Connection
  std::mutex ftpLock;                   // one command at a time on a connection
  std::vector<FindData> entries;        // Search
  // Index of the entry InternetFindNextFile gives next. FtpFindFirstFile has already given entry
  // 0, so it starts at 1.
  size_t next = 0;
};

struct HandleTable {
  std::mutex lock;
  std::map<HINTERNET, std::shared_ptr<Handle>> handles;
  // Numbers start at 0x1000 and grow by one per handle, so 0 stays free to mean failure.
  HINTERNET nextId = 0x1000;
};

// A function-local static, built on first use.
HandleTable& table() {
  static HandleTable t;
  return t;
}

// Thread-local, so a call on another thread never overwrites this thread's error.
thread_local std::uint32_t lastError = ERROR_SUCCESS;
thread_local FtpReply lastReply;

bool fail(std::uint32_t error) {
  lastError = error;
  return false;
}

HINTERNET failHandle(std::uint32_t error) {
  lastError = error;
  return 0;
}

// The table lock is held only for the insertion.
HINTERNET add(std::shared_ptr<Handle> h) {
  std::lock_guard guard(table().lock);
  const HINTERNET id = table().nextId++;
  table().handles[id] = std::move(h);
  return id;
}

// The handle of the wanted kind, or null with the last error set.
std::shared_ptr<Handle> find(HINTERNET id, Handle::Kind kind) {
  // The lock covers only the lookup. The shared_ptr returned keeps the Handle alive even if
  // another thread closes it meanwhile.
  std::lock_guard guard(table().lock);
  const auto it = table().handles.find(id);
  if (it == table().handles.end()) {
    lastError = ERROR_INVALID_HANDLE;
    return nullptr;
  }
  if (it->second->kind != kind) {
    lastError = ERROR_INTERNET_INCORRECT_HANDLE_TYPE;
    return nullptr;
  }
  return it->second;
}

// Runs an FTP operation under the connection's lock and records its reply for this thread.
template <typename Op>
bool onConnection(HINTERNET id, Op&& op) {
  const std::shared_ptr<Handle> h = find(id, Handle::Kind::Connection);
  // Cleared before the handle check, so a call on a bad handle also reports no earlier reply.
  lastReply = {};
  if (!h) return false;
  // Serialises calls on one connection without holding the table lock, so other handles stay
  // usable during a long transfer.
  std::lock_guard guard(h->ftpLock);
  const std::uint32_t error = op(*h->ftp);
  // Copied from the shared connection into this thread's reply while the connection lock is still
  // held.
  lastReply = h->ftp->lastReply();
  lastError = error;
  return error == ERROR_SUCCESS;
}

// A host name or address literal; anything that would change the URL's meaning is refused.
bool isPlausibleHost(const QString& server) {
  // Refuses blanks, '/', '\\', '@', '?', '#', '%' and brackets. "user@host" and "host/path" are
  // refused, and so are bracketed IPv6 literals.
  static const QRegularExpression bad(QStringLiteral("[\\s/\\\\@?#%\\[\\]]"));
  return !server.isEmpty() && !server.contains(bad);
}

bool matchesPattern(const QString& name, const QString& pattern) {
  // Empty, "*" and "*.*" match every name, including names without a dot, which Qt's wildcard
  // "*.*" would not match. Other patterns match the whole name in any letter case.
  if (pattern.isEmpty() || pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) return true;
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
  return re.match(name).hasMatch();
}

// LIST gives no year for recent entries: the latest such date not in the future.
QDateTime toDateTime(const listing::Timestamp& t) {
  if (!t.valid()) return {};
  const QDate today = QDate::currentDate();
  int year = t.year;
  if (year == 0) {
    year = today.year();
    // A date more than a day ahead is taken as last year's. For example, during month 3 an entry
    // of month 12 gets the previous year.
    if (QDate(year, t.month, t.day) > today.addDays(1)) --year;
  }
  // Seconds are capped at 59 because QTime refuses 60. An impossible day, such as 31 in a 30-day
  // month, gives an invalid QDateTime and so the default value.
  const QDateTime dt(QDate(year, t.month, t.day), QTime(t.hour, t.minute, std::min(t.second, 59)),
                     QTimeZone::utc());
  return dt.isValid() ? dt : QDateTime();
}

FindData toFindData(const listing::Entry& e) {
  FindData d;
  d.name = QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size()));
  if (e.folder) d.attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (e.readOnly) d.attributes |= FILE_ATTRIBUTE_READONLY;
  // NORMAL is set only when neither of the other bits is.
  if (d.attributes == 0) d.attributes = FILE_ATTRIBUTE_NORMAL;
  // Folders and entries without a size report 0.
  d.size = e.folder || e.size < 0 ? 0 : e.size;
  d.lastWriteTime = toDateTime(e.modified);
  d.unique = QString::fromUtf8(e.unique.data(), static_cast<qsizetype>(e.unique.size()));
  return d;
}

}  // namespace

std::uint32_t GetLastError() { return lastError; }

HINTERNET InternetOpen(const QString&, std::uint32_t, const QString&, const QString&, std::uint32_t) {
  // Every argument is ignored, and the session keeps the default timeouts.
  auto h = std::make_shared<Handle>();
  h->kind = Handle::Kind::Session;
  lastError = ERROR_SUCCESS;
  return add(std::move(h));
}

HINTERNET InternetConnect(HINTERNET session, const QString& server, std::uint16_t port, const QString& user,
                          const QString& password, std::uint32_t service, std::uint32_t flags, std::uintptr_t) {
  // Cleared first, so a failed connect leaves no reply from an earlier call.
  lastReply = {};
  const std::shared_ptr<Handle> s = find(session, Handle::Kind::Session);
  if (!s) return 0;
  if (service != INTERNET_SERVICE_FTP) return failHandle(ERROR_INVALID_PARAMETER);
  if (!isPlausibleHost(server)) return failHandle(ERROR_INTERNET_NAME_NOT_RESOLVED);
  FtpConnection::Settings settings;
  settings.host = server;
  // Port 0 means 21. An empty user logs in as "anonymous", with "guest@" as password only when no
  // password was given.
  settings.port = port ? port : static_cast<std::uint16_t>(INTERNET_DEFAULT_FTP_PORT);
  settings.user = user.isEmpty() ? QStringLiteral("anonymous") : user;
  settings.password = user.isEmpty() && password.isEmpty() ? QStringLiteral("guest@") : password;
  settings.passive = flags & INTERNET_FLAG_PASSIVE;
  // The session's timeouts are copied now; later changes to the session do not reach this
  // connection.
  settings.connectTimeoutMs = s->connectTimeoutMs;
  settings.receiveTimeoutMs = s->receiveTimeoutMs;
  auto c = std::make_shared<Handle>();
  c->kind = Handle::Kind::Connection;
  c->parent = session;
  c->ftp = std::make_unique<FtpConnection>(settings);
  // Listed before the log-in, so closing the session from another thread cancels a log-in that
  // waits on a silent server.
  const HINTERNET id = add(c);
  // Runs without the table lock, so InternetCloseHandle on another thread can remove the handle
  // and cancel the log-in.
  std::uint32_t error = c->ftp->logIn();
  lastReply = c->ftp->lastReply();
  std::lock_guard guard(table().lock);
  const bool stillOpen = table().handles.count(id) != 0;
  // A log-in that succeeded after its handle was closed still reports cancelled.
  if (!stillOpen && !error) error = ERROR_INTERNET_OPERATION_CANCELLED;
  lastError = error;
  if (!error) return id;
  // The erase is a no-op when a close already removed the handle. c is destroyed after the guard
  // is released, because locals go in reverse order, so the FtpConnection is never torn down under
  // the table lock.
  table().handles.erase(id);
  return 0;
}

bool InternetSetOption(HINTERNET handle, std::uint32_t option, std::uint32_t milliseconds) {
  std::shared_ptr<Handle> h;
  {
    std::lock_guard guard(table().lock);
    const auto it = table().handles.find(handle);
    // An unknown handle is reported before a bad option.
    if (it == table().handles.end()) return fail(ERROR_INVALID_HANDLE);
    h = it->second;
  }
  if (option != INTERNET_OPTION_CONNECT_TIMEOUT && option != INTERNET_OPTION_RECEIVE_TIMEOUT)
    return fail(ERROR_INVALID_PARAMETER);
  // Searches have no timeouts; sessions keep theirs for later connections.
  if (h->kind == Handle::Kind::Search) return fail(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  // Capped at one day so the value fits in int; 0xFFFFFFFF becomes 86400000.
  const int ms = static_cast<int>(std::min<std::uint32_t>(milliseconds, 24u * 3600 * 1000));
  (option == INTERNET_OPTION_CONNECT_TIMEOUT ? h->connectTimeoutMs : h->receiveTimeoutMs) = ms;
  if (h->ftp) {
    // Waits for any command running on the connection before applying the new timeouts.
    std::lock_guard guard(h->ftpLock);
    h->ftp->setTimeouts(h->connectTimeoutMs, h->receiveTimeoutMs);
  }
  lastError = ERROR_SUCCESS;
  return true;
}

bool FtpSetCurrentDirectory(HINTERNET connection, const QString& path) {
  return onConnection(connection, [&](FtpConnection& ftp) { return ftp.changeFolder(path); });
}

bool FtpGetCurrentDirectory(HINTERNET connection, QString& path) {
  const std::shared_ptr<Handle> h = find(connection, Handle::Kind::Connection);
  if (!h) return false;
  // Locked so that reading the folder does not race with a changeFolder on another thread.
  std::lock_guard guard(h->ftpLock);
  path = h->ftp->currentFolder();
  lastError = ERROR_SUCCESS;
  return true;
}

HINTERNET FtpFindFirstFile(HINTERNET connection, const QString& pattern, FindData& data, std::uint32_t,
                           std::uintptr_t) {
  std::vector<listing::Entry> entries;
  // The whole listing is fetched and filtered before any search handle exists. A failed LIST
  // returns 0 with the error onConnection set.
  if (!onConnection(connection, [&](FtpConnection& ftp) { return ftp.list(entries); })) return 0;
  auto search = std::make_shared<Handle>();
  search->kind = Handle::Kind::Search;
  search->parent = connection;
  for (const listing::Entry& e : entries) {
    FindData d = toFindData(e);
    if (matchesPattern(d.name, pattern)) search->entries.push_back(std::move(d));
  }
  // No match, an empty folder included, gives 0 rather than an empty search handle. The listing's
  // reply stays available.
  if (search->entries.empty()) return failHandle(ERROR_NO_MORE_FILES);
  data = search->entries.front();
  search->next = 1;
  lastError = ERROR_SUCCESS;
  // The search is a snapshot of the listing. Its parent lets closing the connection close it too.
  return add(std::move(search));
}

bool InternetFindNextFile(HINTERNET search, FindData& data) {
  const std::shared_ptr<Handle> h = find(search, Handle::Kind::Search);
  if (!h) return false;
  // Once past the end, every further call fails with ERROR_NO_MORE_FILES.
  if (h->next >= h->entries.size()) return fail(ERROR_NO_MORE_FILES);
  data = h->entries[h->next++];
  lastError = ERROR_SUCCESS;
  return true;
}

bool FtpGetFile(HINTERNET connection, const QString& remoteName, const QString& localPath, bool failIfExists,
                std::uint32_t, std::uint32_t transferFlags, std::uintptr_t) {
  // Checked before any server traffic. The handle is still looked up, so a bad handle reports its
  // own error instead of ERROR_FILE_EXISTS.
  if (failIfExists && QFileInfo::exists(localPath)) {
    lastReply = {};
    return find(connection, Handle::Kind::Connection) ? fail(ERROR_FILE_EXISTS) : false;
  }
  // Only the low two bits count, and only value 1 means ASCII; 0, 2 and 3 all transfer binary.
  const bool ascii = (transferFlags & 3) == FTP_TRANSFER_TYPE_ASCII;
  return onConnection(connection, [&](FtpConnection& ftp) { return ftp.get(remoteName, localPath, ascii); });
}

bool FtpPutFile(HINTERNET connection, const QString& localPath, const QString& remoteName,
                std::uint32_t transferFlags, std::uintptr_t) {
  const bool ascii = (transferFlags & 3) == FTP_TRANSFER_TYPE_ASCII;
  return onConnection(connection, [&](FtpConnection& ftp) { return ftp.put(localPath, remoteName, ascii); });
}

bool InternetGetLastResponseInfo(std::uint32_t& code, char* buffer, std::uint32_t& length) {
  const QByteArray& text = lastReply.text;
  code = static_cast<std::uint32_t>(lastReply.code);
  const auto size = static_cast<std::uint32_t>(text.size());
  // length must also cover the NUL: a 10-byte reply needs 11, and on failure length reports 10.
  // The code is set even then.
  if (!buffer || length < size + 1) {
    length = size;
    return fail(ERROR_INSUFFICIENT_BUFFER);
  }
  std::memcpy(buffer, text.constData(), size);
  buffer[size] = '\0';
  length = size;
  lastError = ERROR_SUCCESS;
  return true;
}

bool InternetCloseHandle(HINTERNET handle) {
  std::vector<std::shared_ptr<Handle>> closed;  // destroyed outside the table lock
  {
    std::lock_guard guard(table().lock);
    if (!table().handles.count(handle)) return fail(ERROR_INVALID_HANDLE);
    std::vector<HINTERNET> doomed{handle};
    // Index-based because push_back may move the vector. Each newly added id is scanned in turn,
    // so closing a session also takes its connections and their searches.
    for (size_t i = 0; i < doomed.size(); ++i) {
      for (const auto& [id, h] : table().handles)
        if (h->parent == doomed[i]) doomed.push_back(id);
    }
    for (HINTERNET id : doomed) {
      // Kept in closed so the last references, and the FtpConnection destructors, go after the
      // table lock is released.
      closed.push_back(table().handles[id]);
      table().handles.erase(id);
    }
  }
  // A call still running on a closed connection (in another thread) gives up now.
  for (const std::shared_ptr<Handle>& h : closed)
    if (h->ftp) h->ftp->cancel();
  // Cancellation has already happened outside the table lock, so a cancelled call can finish
  // without waiting on the table.
  lastError = ERROR_SUCCESS;
  return true;
}

}  // namespace inet
