#pragma once
// The Internet library's FTP calls as the suite's FTP client makes them: a session, a kept-open
// connection with its current folder, find first/next over a folder listing, get and put of
// single files, and the server's last reply. Handles are opaque numbers; 0 means the call failed
// and GetLastError() (per thread) tells why.
//
// Which error each failure gives:
//   the server refused a command (CWD, RETR, STOR, LIST ... with a 4xx/5xx reply)
//                                   ERROR_INTERNET_EXTENDED_ERROR; the reply is in
//                                   InternetGetLastResponseInfo
//   log-in refused after PASS       ERROR_INTERNET_INCORRECT_PASSWORD (after USER: ..._USER_NAME)
//   no answer in time               ERROR_INTERNET_TIMEOUT
//   nobody listening                ERROR_INTERNET_CANNOT_CONNECT
//   connection lost mid-command     ERROR_INTERNET_CONNECTION_ABORTED (after one retry)
//   server name not resolvable      ERROR_INTERNET_NAME_NOT_RESOLVED (also for names with '/')
//   empty folder / end of listing   ERROR_NO_MORE_FILES
//   data connection lost mid-transfer ERROR_INTERNET_CONNECTION_ABORTED (no file is left behind)
//   the handle was closed meanwhile ERROR_INTERNET_OPERATION_CANCELLED (from another thread)
//   local file to put is missing    ERROR_FILE_NOT_FOUND; local folder missing ERROR_PATH_NOT_FOUND
//   local name too long to write    ERROR_FILENAME_EXCED_RANGE; not writable ERROR_ACCESS_DENIED
//   fail-if-exists and it exists    ERROR_FILE_EXISTS
//   a handle of the wrong kind      ERROR_INTERNET_INCORRECT_HANDLE_TYPE; unknown ERROR_INVALID_HANDLE
// The last reply is cleared at the start of every call that talks to the server, so it never
// belongs to an earlier call (after a failed connection it is empty).
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace inet {

using HINTERNET = std::uintptr_t;

// Results of GetLastError().
enum : std::uint32_t {
  ERROR_SUCCESS = 0,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_PATH_NOT_FOUND = 3,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_NO_MORE_FILES = 18,
  ERROR_WRITE_FAULT = 29,
  ERROR_READ_FAULT = 30,
  ERROR_FILE_EXISTS = 80,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_INSUFFICIENT_BUFFER = 122,
  ERROR_INVALID_NAME = 123,
  ERROR_FILENAME_EXCED_RANGE = 206,
  ERROR_INTERNET_TIMEOUT = 12002,
  ERROR_INTERNET_EXTENDED_ERROR = 12003,
  ERROR_INTERNET_INTERNAL_ERROR = 12004,
  ERROR_INTERNET_UNRECOGNIZED_SCHEME = 12006,
  ERROR_INTERNET_NAME_NOT_RESOLVED = 12007,
  ERROR_INTERNET_INCORRECT_USER_NAME = 12013,
  ERROR_INTERNET_INCORRECT_PASSWORD = 12014,
  ERROR_INTERNET_OPERATION_CANCELLED = 12017,
  ERROR_INTERNET_INCORRECT_HANDLE_TYPE = 12018,
  ERROR_INTERNET_CANNOT_CONNECT = 12029,
  ERROR_INTERNET_CONNECTION_ABORTED = 12030,
};

// Arguments.
enum : std::uint32_t {
  INTERNET_OPEN_TYPE_DIRECT = 1,
  INTERNET_DEFAULT_FTP_PORT = 21,
  INTERNET_SERVICE_FTP = 1,
  INTERNET_FLAG_PASSIVE = 0x08000000,
  FTP_TRANSFER_TYPE_ASCII = 1,
  FTP_TRANSFER_TYPE_BINARY = 2,
  INTERNET_OPTION_CONNECT_TIMEOUT = 2,
  INTERNET_OPTION_RECEIVE_TIMEOUT = 6,
};

// Attribute bits of a listed entry.
enum : std::uint32_t {
  FILE_ATTRIBUTE_READONLY = 0x1,      // owner (LIST) or logged-in user (MLSD) may not write it
  FILE_ATTRIBUTE_DIRECTORY = 0x10,    // a folder, or a link to an entry listed as a folder
  FILE_ATTRIBUTE_NORMAL = 0x80,       // a file with no other bit set
};

// One listed entry. A read-only folder is DIRECTORY | READONLY (17); a read-only file READONLY (1).
struct FindData {
  std::uint32_t attributes = 0;
  QString name;
  std::int64_t size = 0;
  QDateTime lastWriteTime;  // UTC; invalid when the server gave none
  QString unique;           // the server's id of the file or folder (MLSD only; else empty)
};

std::uint32_t GetLastError();

// Always gives a session; the agent name is sent nowhere (FTP has no agent header).
HINTERNET InternetOpen(const QString& agent, std::uint32_t accessType, const QString& proxy,
                       const QString& proxyBypass, std::uint32_t flags);

// Connects and logs in (port 0 = 21; an empty user logs in as "anonymous"). The connection is
// kept open for every later call and re-established once when the server dropped it.
HINTERNET InternetConnect(HINTERNET session, const QString& server, std::uint16_t port,
                          const QString& user, const QString& password, std::uint32_t service,
                          std::uint32_t flags, std::uintptr_t context);

// Timeouts in milliseconds (default 15000) on a session (for its later connections) or a
// connection: CONNECT for reaching the server, RECEIVE for each reply and stalled transfers.
bool InternetSetOption(HINTERNET handle, std::uint32_t option, std::uint32_t milliseconds);

// Changes the current folder after the server accepted it; on refusal the folder stays.
bool FtpSetCurrentDirectory(HINTERNET connection, const QString& path);
// The current folder, absolute.
bool FtpGetCurrentDirectory(HINTERNET connection, QString& path);

// Lists the current folder; the pattern is a wildcard on names ("*.*" and "*" match all).
// Gives 0 with ERROR_NO_MORE_FILES for an empty folder.
HINTERNET FtpFindFirstFile(HINTERNET connection, const QString& pattern, FindData& data,
                           std::uint32_t flags, std::uintptr_t context);
bool InternetFindNextFile(HINTERNET search, FindData& data);

// Downloads a file of the current folder (or an absolute remote path). The local file appears
// complete or not at all: it is written beside the target and renamed over it on success.
bool FtpGetFile(HINTERNET connection, const QString& remoteName, const QString& localPath,
                bool failIfExists, std::uint32_t attributes, std::uint32_t transferFlags,
                std::uintptr_t context);
// Uploads a local file; an existing remote file is replaced.
bool FtpPutFile(HINTERNET connection, const QString& localPath, const QString& remoteName,
                std::uint32_t transferFlags, std::uintptr_t context);

// The last complete server reply of this thread: its code, and its text (UTF-8, every line
// ended by CR LF) copied with a NUL into buffer. Without a buffer, or one shorter than the text
// plus its NUL, it fails with ERROR_INSUFFICIENT_BUFFER and sets length to the text's size.
bool InternetGetLastResponseInfo(std::uint32_t& code, char* buffer, std::uint32_t& length);

// Closes a handle and everything opened through it (a session closes its connections). A call
// running on the connection in another thread ends soon with ERROR_INTERNET_OPERATION_CANCELLED.
bool InternetCloseHandle(HINTERNET handle);

}  // namespace inet
