#pragma once
// Shared pieces of the zip tests: the Info-ZIP programs as peers, trees and archives.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace ziptest {

struct ToolRun {
  int exitCode = -1;
  QByteArray output;
};

// Runs a program to its end in folder cwd (stdout and stderr together).
ToolRun runTool(const QString& program, const QStringList& arguments, const QString& cwd = {});

// `unzip -Z1` of an archive, sorted.
QStringList peerNames(const QString& archive);

// Sorted relative paths of every file, folder ("x/") and link below root.
QStringList treeNames(const QString& root);

// Writes a file with its parents and sets its modification time (seconds since 1970).
void putFile(const QString& path, const QByteArray& data, qint64 mtime = 0);

qint64 modificationTime(const QString& path);

// An archive crafted entry by entry (names as given, no checks), for hostile cases.
struct CraftedEntry {
  std::string name;
  QByteArray data;
  bool symlink = false;
  bool directory = false;
};
void craftArchive(const QString& archive, const std::vector<CraftedEntry>& entries);

// Collects what a callback printed.
struct PrintLog {
  QStringList lines;
  int print(const char* text, unsigned long length) {
    lines << QString::fromUtf8(text, qsizetype(length));
    return 0;
  }
};

}  // namespace ziptest
