/*
 * Helpers for the zip tests that run outside programs under a two-minute limit, list an archive's
 * entry names through `unzip -Z1` and a folder tree as relative paths, write files with a chosen
 * modification time and read that time back, and build archives entry by entry through libzip.
 * Both listings are sorted, so a tree and an archive made from it can be compared directly.
 * Crafted archives keep entry names byte for byte and carry Unix mode bits, as hostile cases need.
 */
#include "platform/zip/tests/ZipTestSupport.h"

#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <utime.h>

namespace ziptest {

ToolRun runTool(const QString& program, const QStringList& arguments, const QString& cwd) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  if (!cwd.isEmpty()) p.setWorkingDirectory(cwd);
  p.start(program, arguments);
  ToolRun run;
  // On a timeout the run keeps exitCode -1 and empty output. Output is read only after the process
  // ends, with stdout and stderr merged into it.
  if (!p.waitForFinished(120000)) return run;
  // A crash gives -1 instead of Qt's exit code, so it can't pass for a normal exit.
  run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.output = p.readAll();
  return run;
}

QStringList peerNames(const QString& archive) {
  const ToolRun run = runTool("unzip", {"-Z1", archive});
  // One name per line, and SkipEmptyParts drops the piece after the last newline. Because the
  // channels are merged, an error message from unzip would be listed as names too.
  QStringList names = QString::fromUtf8(run.output).split('\n', Qt::SkipEmptyParts);
  names.sort();
  return names;
}

QStringList treeNames(const QString& root) {
  QStringList names;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    QString rel = QDir(root).relativeFilePath(path);
    // Folders get a trailing slash, the way archive listings name them. A link to a folder gets
    // none, so links and folders stay apart.
    if (info.isDir() && !info.isSymLink()) rel += '/';
    names << rel;
  }
  names.sort();
  return names;
}

void putFile(const QString& path, const QByteArray& data, qint64 mtime) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(data);
  f.close();
  // A zero mtime keeps the time the write left.
  if (mtime) {
    // Access and modification times both take mtime.
    struct utimbuf times {time_t(mtime), time_t(mtime)};
    utime(QFile::encodeName(path).constData(), &times);
  }
}

qint64 modificationTime(const QString& path) {
  struct stat st {};
  // lstat reports a link's own time rather than its target's. A missing path gives -1.
  if (lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return st.st_mtime;
}

void craftArchive(const QString& archive, const std::vector<CraftedEntry>& entries) {
  int error = 0;
  zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!za) return;
  for (const CraftedEntry& e : entries) {
    zip_int64_t index = -1;
    if (e.directory) {
      // ZIP_FL_ENC_RAW stores the name bytes unchanged, with no checks or conversion.
      index = zip_dir_add(za, e.name.c_str(), ZIP_FL_ENC_RAW);
    } else {
      // With freep 0 the buffer is neither copied nor freed, so e.data must live until zip_close
      // writes the archive. The caller's entries vector outlives that call.
      zip_source_t* src = zip_source_buffer(za, e.data.constData(), zip_uint64_t(e.data.size()), 0);
      index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_RAW);
    }
    // An entry that libzip refuses is skipped and gets no attributes.
    if (index < 0) continue;
    // symlink is tested before directory. For example, a symlink entry gets 0120777, a folder
    // 040755 and a file 0100644.
    const zip_uint32_t mode = e.symlink ? (S_IFLNK | 0777) : e.directory ? (S_IFDIR | 0755) : (S_IFREG | 0644);
    // The Unix mode goes in the upper 16 bits of the external attributes, where unzip looks for
    // it.
    zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, mode << 16);
  }
  // The archive is written to disk only here.
  zip_close(za);
}

}  // namespace ziptest
