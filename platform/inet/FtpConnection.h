#pragma once
// One logged-in FTP control connection over one libcurl handle, kept open across operations.
// Every operation answers with a Windows error number (0 on success) and leaves the server's
// last complete reply in lastReply().
#include "platform/inet/FtpListing.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <curl/curl.h>
#include <set>
#include <vector>

namespace inet {

struct FtpReply {
  int code = 0;     // 0: no complete reply
  QByteArray text;  // every line of the reply, each ended by CR LF
};

class FtpConnection {
 public:
  struct Settings {
    QString host;
    std::uint16_t port = 21;
    QString user;
    QString password;
    bool passive = true;
    int connectTimeoutMs = 15000;
    int receiveTimeoutMs = 15000;
  };

  explicit FtpConnection(Settings settings);
  ~FtpConnection();
  FtpConnection(const FtpConnection&) = delete;
  FtpConnection& operator=(const FtpConnection&) = delete;

  std::uint32_t logIn();
  std::uint32_t changeFolder(const QString& path);
  std::uint32_t list(std::vector<listing::Entry>& entries);
  std::uint32_t get(const QString& remoteName, const QString& localPath, bool ascii);
  std::uint32_t put(const QString& localPath, const QString& remoteName, bool ascii);

  QString currentFolder() const { return current_; }
  const FtpReply& lastReply() const { return reply_; }
  void setTimeouts(int connectMs, int receiveMs);
  // Ends the running request soon and refuses later ones; safe from any thread.
  void cancel();

  // Where a path given relative to the current folder leads ("." and ".." resolved by name).
  QString absolutePath(const QString& path) const;

 private:
  template <typename Setup>
  std::uint32_t perform(const QString& remotePath, bool folder, Setup&& setup);
  void prepare(const QString& remotePath, bool folder);
  std::uint32_t errorFor(int curlCode) const;
  QByteArray url(const QString& remotePath, bool folder) const;
  // The folder part of a request's path as curl remembers it ("/a/b/" for /a/b/file and /a/b).
  static QString urlFolder(const QString& remotePath, bool folder);

  static size_t onHeader(char* data, size_t size, size_t count, void* self);
  static int onDebug(CURL*, int type, char* data, size_t size, void* self);
  static curl_socket_t onOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);
  static int onCloseSocket(void* self, curl_socket_t fd);

  Settings settings_;
  CURL* curl_ = nullptr;
  CURLM* multi_ = nullptr;  // holds the kept connection between requests
  int run();  // a CURLcode
  QString current_ = QStringLiteral("/");
  bool useList_ = false;  // the server does not know MLSD
  FtpReply reply_;
  QByteArray pendingReply_;
  QByteArray lastCommand_;
  QByteArray* rawData_ = nullptr;  // while listing: the data as it came, before curl's ASCII conversion
  std::atomic<bool> cancelled_{false};
  bool curlFolderKnown_ = false;  // false after a failure or before the first request
  QString curlFolder_;
  std::set<curl_socket_t> sockets_;  // every socket curl opened and has not closed
};

}  // namespace inet
