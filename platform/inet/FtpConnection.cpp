#include "platform/inet/FtpConnection.h"

#include "platform/inet/Internet.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cctype>
#include <curl/curl.h>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace inet {
namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

void ensureCurlGlobal() { static CurlGlobal once; }

bool startsWithReplyCode(const QByteArray& line) {
  return line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
         std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2]));
}

// CR, LF and NUL would end an FTP command early: such a path is refused, never sent.
bool isSafeCommandText(const QString& s) {
  return !s.contains(QChar('\r')) && !s.contains(QChar('\n')) && !s.contains(QChar('\0'));
}

int secondsCeil(int ms) { return ms <= 0 ? 0 : (ms + 999) / 1000; }

size_t appendTo(char* data, size_t size, size_t count, void* target) {
  static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
  return size * count;
}

size_t writeTo(char* data, size_t size, size_t count, void* target) {
  auto* file = static_cast<QSaveFile*>(target);
  const qint64 n = static_cast<qint64>(size * count);
  return file->write(data, n) == n ? size * count : 0;
}

size_t readFrom(char* data, size_t size, size_t count, void* source) {
  const qint64 n = static_cast<QFile*>(source)->read(data, static_cast<qint64>(size * count));
  return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

}  // namespace

FtpConnection::FtpConnection(Settings settings) : settings_(std::move(settings)) {
  ensureCurlGlobal();
  curl_ = curl_easy_init();
  multi_ = curl_multi_init();
}

FtpConnection::~FtpConnection() {
  // curl sends QUIT on the kept connection and waits for the answer, up to the reply timeout when
  // the server has gone silent; the answer is of no use, so it is not awaited.
  for (const curl_socket_t fd : sockets_) ::shutdown(fd, SHUT_RD);
  if (multi_) curl_multi_cleanup(multi_);
  if (curl_) curl_easy_cleanup(curl_);
}

void FtpConnection::cancel() {
  cancelled_ = true;
  if (multi_) curl_multi_wakeup(multi_);
}

void FtpConnection::setTimeouts(int connectMs, int receiveMs) {
  settings_.connectTimeoutMs = connectMs;
  settings_.receiveTimeoutMs = receiveMs;
}

QString FtpConnection::absolutePath(const QString& path) const {
  QStringList parts;
  const QString joined = path.startsWith('/') ? path : current_ + '/' + path;
  for (const QString& part : joined.split('/')) {
    if (part.isEmpty() || part == QLatin1String(".")) continue;
    if (part == QLatin1String("..")) {
      if (!parts.isEmpty()) parts.removeLast();
      continue;
    }
    parts << part;
  }
  return '/' + parts.join('/');
}

QString FtpConnection::urlFolder(const QString& remotePath, bool folder) {
  if (folder) return remotePath == u"/" || remotePath.endsWith(u'/') ? remotePath : remotePath + u'/';
  return remotePath.left(remotePath.lastIndexOf(u'/') + 1);
}

QByteArray FtpConnection::url(const QString& remotePath, bool folder) const {
  const QString host = settings_.host.contains(':') ? '[' + settings_.host + ']' : settings_.host;
  QByteArray out = "ftp://" + host.toUtf8() + ':' + QByteArray::number(settings_.port) + '/';
  if (remotePath.isNull()) return out;  // the log-in folder
  // %2F makes the path absolute; escaping each part keeps blanks, '#', '?' and ";type=" literal.
  out += "%2F";
  QByteArrayList parts;
  for (const QString& part : remotePath.split('/', Qt::SkipEmptyParts)) {
    const QByteArray raw = part.toUtf8();
    char* escaped = curl_easy_escape(curl_, raw.constData(), static_cast<int>(raw.size()));
    parts << QByteArray(escaped);
    curl_free(escaped);
  }
  out += parts.join('/');
  if (folder && !parts.isEmpty()) out += '/';
  return out;
}

void FtpConnection::prepare(const QString& remotePath, bool folder) {
  curl_easy_reset(curl_);  // keeps the live connection
  reply_ = {};
  pendingReply_.clear();
  lastCommand_.clear();
  curl_easy_setopt(curl_, CURLOPT_URL, url(remotePath, folder).constData());
  curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl_, CURLOPT_USERNAME, settings_.user.toUtf8().constData());
  curl_easy_setopt(curl_, CURLOPT_PASSWORD, settings_.password.toUtf8().constData());
  curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &FtpConnection::onHeader);
  curl_easy_setopt(curl_, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, &FtpConnection::onDebug);
  curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(curl_, CURLOPT_VERBOSE, 1L);  // feeds onDebug, which prints nothing
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_OPENSOCKETFUNCTION, &FtpConnection::onOpenSocket);
  curl_easy_setopt(curl_, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(curl_, CURLOPT_CLOSESOCKETFUNCTION, &FtpConnection::onCloseSocket);
  curl_easy_setopt(curl_, CURLOPT_CLOSESOCKETDATA, this);
  curl_easy_setopt(curl_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeoutMs));
  curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(secondsCeil(settings_.receiveTimeoutMs)));
  curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(secondsCeil(settings_.receiveTimeoutMs)));
  if (!settings_.passive) curl_easy_setopt(curl_, CURLOPT_FTPPORT, "-");
}

// Runs one request; once more when the server dropped the kept connection (421 after an idle
// timeout, or the connection found closed), since curl then logs in again by itself.
template <typename Setup>
std::uint32_t FtpConnection::perform(const QString& remotePath, bool folder, Setup&& setup) {
  if (!curl_) return ERROR_INTERNET_INTERNAL_ERROR;
  for (int attempt = 0;; ++attempt) {
    if (cancelled_) return ERROR_INTERNET_OPERATION_CANCELLED;
    prepare(remotePath, folder);
    if (const std::uint32_t error = setup()) return error;
    const auto rc = static_cast<CURLcode>(run());
    // curl remembers the folder of its last good request and skips its CWD to the same folder.
    curlFolderKnown_ = rc == CURLE_OK;
    if (rc == CURLE_OK) curlFolder_ = remotePath.isNull() ? QString() : urlFolder(remotePath, folder);
    if (cancelled_) return ERROR_INTERNET_OPERATION_CANCELLED;
    if (rc == CURLE_OK) return ERROR_SUCCESS;
    // 421 is how servers end a session; vsftpd says "500 OOPS" when a session's process died. Either
    // may be read as the answer to our next command when it arrives just after we sent it.
    const bool dropped = rc == CURLE_GOT_NOTHING || rc == CURLE_SEND_ERROR || rc == CURLE_RECV_ERROR ||
                         reply_.code == 421 || reply_.text.startsWith("500 OOPS");
    if (attempt > 0 || !dropped) return errorFor(rc);
  }
}

// One request through the multi interface with short polls: libcurl 7.88 sometimes sets no timer
// after a passive reply, and a blocking perform then sleeps a full second before it opens the data
// connection.
int FtpConnection::run() {
  if (!multi_) return curl_easy_perform(curl_);
  if (curl_multi_add_handle(multi_, curl_) != CURLM_OK) return CURLE_FAILED_INIT;
  CURLcode result = CURLE_OK;
  int waitMs = 1;  // short while the exchange moves, longer while the server is quiet
  for (;;) {
    int running = 0;
    if (cancelled_) {
      // Removed mid-request, curl drops the connection without waiting for the server.
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    if (curl_multi_perform(multi_, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl_) result = message->data.result;
      }
      break;
    }
    int ready = 0;
    curl_multi_poll(multi_, nullptr, 0, waitMs, &ready);
    waitMs = ready > 0 ? 1 : std::min(waitMs * 2, 50);
  }
  curl_multi_remove_handle(multi_, curl_);
  return result;
}

std::uint32_t FtpConnection::errorFor(int curlCode) const {
  switch (curlCode) {
    case CURLE_OK: return ERROR_SUCCESS;
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_URL_MALFORMAT: return ERROR_INVALID_NAME;
    case CURLE_COULDNT_RESOLVE_HOST: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return reply_.code == 421 ? ERROR_INTERNET_CONNECTION_ABORTED : ERROR_INTERNET_TIMEOUT;
    case CURLE_LOGIN_DENIED:
      return lastCommand_ == "USER" ? ERROR_INTERNET_INCORRECT_USER_NAME : ERROR_INTERNET_INCORRECT_PASSWORD;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:  // the data connection closed before the whole file came
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_WRITE_ERROR: return ERROR_WRITE_FAULT;
    case CURLE_READ_ERROR:
    case CURLE_ABORTED_BY_CALLBACK: return ERROR_READ_FAULT;
    default: return reply_.code ? ERROR_INTERNET_EXTENDED_ERROR : ERROR_INTERNET_INTERNAL_ERROR;
  }
}

size_t FtpConnection::onHeader(char* data, size_t size, size_t count, void* self) {
  auto* c = static_cast<FtpConnection*>(self);
  const QByteArray line(data, static_cast<qsizetype>(size * count));
  // Lines between replies that are not replies (curl's own fake headers) are dropped.
  if (c->pendingReply_.isEmpty() && !startsWithReplyCode(line)) return size * count;
  c->pendingReply_ += line.endsWith("\r\n") ? line : line.trimmed() + "\r\n";
  // "123 text" (or a bare "123") ends a reply; "123-text" and free lines continue it.
  if (startsWithReplyCode(line) && (line.size() == 3 || line[3] == ' ' || line[3] == '\r' || line[3] == '\n')) {
    c->reply_ = {line.left(3).toInt(), c->pendingReply_};
    c->pendingReply_.clear();
  }
  return size * count;
}

curl_socket_t FtpConnection::onOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
  const curl_socket_t fd = ::socket(address->family, address->socktype, address->protocol);
  if (fd != CURL_SOCKET_BAD) static_cast<FtpConnection*>(self)->sockets_.insert(fd);
  return fd;
}

int FtpConnection::onCloseSocket(void* self, curl_socket_t fd) {
  static_cast<FtpConnection*>(self)->sockets_.erase(fd);
  return ::close(fd);
}

int FtpConnection::onDebug(CURL*, int type, char* data, size_t size, void* self) {
  auto* c = static_cast<FtpConnection*>(self);
  if (type == CURLINFO_DATA_IN && c->rawData_) c->rawData_->append(data, static_cast<qsizetype>(size));
  if (type == CURLINFO_HEADER_OUT) {
    const QByteArray command(data, static_cast<qsizetype>(size));
    static_cast<FtpConnection*>(self)->lastCommand_ = command.trimmed().split(' ').value(0).toUpper();
  }
  return 0;
}

std::uint32_t FtpConnection::logIn() {
  const std::uint32_t error = perform(QString(), true, [this] {
    curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
    return ERROR_SUCCESS;
  });
  if (error) return error;
  // 257 "/the/folder" is the current folder
  const QByteArray text = reply_.text;
  const int open = text.indexOf('"');
  const int close = text.indexOf('"', open + 1);
  if (reply_.code == 257 && open >= 0 && close > open)
    current_ = absolutePath('/' + QString::fromUtf8(text.mid(open + 1, close - open - 1)));
  return ERROR_SUCCESS;
}

std::uint32_t FtpConnection::changeFolder(const QString& path) {
  reply_ = {};  // a refusal before anything is sent leaves no earlier reply behind
  const QString target = absolutePath(path);
  if (!isSafeCommandText(target)) return ERROR_INVALID_NAME;
  // curl skips its own CWD when the folder equals the previous request's, so then the CWD is sent
  // as a quote ('*' keeps a refusal from closing the connection). Where curl is known to send its
  // own, the quote would only double the round trip.
  const bool curlChanges = curlFolderKnown_ && curlFolder_ != urlFolder(target, true);
  const QByteArray cwd = "*CWD " + target.toUtf8();
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> quote(
      curlChanges ? nullptr : curl_slist_append(nullptr, cwd.constData()), &curl_slist_free_all);
  std::uint32_t error = perform(target, true, [&] {
    if (quote) curl_easy_setopt(curl_, CURLOPT_QUOTE, quote.get());
    curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
    return ERROR_SUCCESS;
  });
  if (!error && reply_.code / 100 != 2) error = ERROR_INTERNET_EXTENDED_ERROR;
  if (!error) current_ = target;
  return error;
}

std::uint32_t FtpConnection::list(std::vector<listing::Entry>& entries) {
  reply_ = {};  // a refusal before anything is sent leaves no earlier reply behind
  if (!isSafeCommandText(current_)) return ERROR_INVALID_NAME;
  // Listings come in ASCII mode, where curl turns a lone CR into a line break and so would cut a
  // name that holds one: the parser reads the data as it came instead.
  QByteArray text;
  QByteArray raw;
  const auto run = [&] {
    return perform(current_, true, [&] {
      text.clear();
      raw.clear();
      rawData_ = &raw;
      if (!useList_) curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, "MLSD");
      curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &appendTo);
      curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &text);
      return ERROR_SUCCESS;
    });
  };
  std::uint32_t error = run();
  rawData_ = nullptr;
  const bool unknownCommand = reply_.code == 500 || reply_.code == 502 || reply_.code == 504;
  if (error && !useList_ && unknownCommand) {
    useList_ = true;  // for the rest of the session
    error = run();
    rawData_ = nullptr;
  }
  if (error) return error;
  const std::string listed = (raw.size() >= text.size() ? raw : text).toStdString();
  entries = useList_ ? listing::parseList(listed) : listing::parseMlsd(listed);
  return ERROR_SUCCESS;
}

std::uint32_t FtpConnection::get(const QString& remoteName, const QString& localPath, bool ascii) {
  reply_ = {};  // a refusal before anything is sent leaves no earlier reply behind
  const QString remote = absolutePath(remoteName);
  if (!isSafeCommandText(remote)) return ERROR_INVALID_NAME;
  const QFileInfo target(localPath);
  if (!target.absoluteDir().exists()) return ERROR_PATH_NOT_FOUND;
  const long nameMax = ::pathconf(QFile::encodeName(target.absolutePath()).constData(), _PC_NAME_MAX);
  if (nameMax > 0 && QFile::encodeName(target.fileName()).size() > nameMax) return ERROR_FILENAME_EXCED_RANGE;
  std::unique_ptr<QSaveFile> sink;
  const std::uint32_t error = perform(remote, false, [&]() -> std::uint32_t {
    sink = std::make_unique<QSaveFile>(localPath);  // a fresh file for each attempt
    if (!sink->open(QIODevice::WriteOnly)) return ERROR_ACCESS_DENIED;
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &writeTo);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, sink.get());
    curl_easy_setopt(curl_, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
    return ERROR_SUCCESS;
  });
  if (error) return error;  // the QSaveFile goes away uncommitted: nothing under the real name
  return sink->commit() ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

std::uint32_t FtpConnection::put(const QString& localPath, const QString& remoteName, bool ascii) {
  reply_ = {};  // a refusal before anything is sent leaves no earlier reply behind
  const QString remote = absolutePath(remoteName);
  if (!isSafeCommandText(remote)) return ERROR_INVALID_NAME;
  const QFileInfo info(localPath);
  if (!info.exists()) return info.absoluteDir().exists() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  QFile source(localPath);
  if (info.isDir() || !source.open(QIODevice::ReadOnly)) return ERROR_ACCESS_DENIED;
  return perform(remote, false, [&]() -> std::uint32_t {
    if (!source.seek(0)) return ERROR_READ_FAULT;
    curl_easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl_, CURLOPT_READFUNCTION, &readFrom);
    curl_easy_setopt(curl_, CURLOPT_READDATA, &source);
    curl_easy_setopt(curl_, CURLOPT_TRANSFERTEXT, ascii ? 1L : 0L);
    if (!ascii) curl_easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(info.size()));
    return ERROR_SUCCESS;
  });
}

}  // namespace inet
