/*
 * Wraps the unzip library for one archive. Directory fills a 1-based entry list through
 * modUnzip::VBUnzip, and the caller clears Selected on any entries to leave out. Unzip then turns
 * the selection into include names for a second VBUnzip call. Setting a new archive drops the old
 * listing.
 */
#include "programs/ferrystow/cUnzip.h"

#include <cstring>

#include "programs/ferrystow/modUnzip.h"

cUnzip::cUnzip(QObject* parent) : QObject(parent) {}

void cUnzip::setZipFile(const QString& value) {
  options_.zipFileName = value.toStdString();
  entries_.clear();
}

const cUnzipEntry& cUnzip::entry(int index) const {
  static const cUnzipEntry none;
  // Any index outside 1..FileCount, 0 included, reads one shared default entry instead of failing.
  return index >= 1 && index <= entries_.size() ? entries_[index - 1] : none;
}

void cUnzip::setFileSelected(int index, bool value) {
  if (index >= 1 && index <= entries_.size()) entries_[index - 1].Selected = value;
}

void cUnzip::Directory() {
  // A second listing replaces the first instead of repeating every entry.
  entries_.clear();
  modUnzip::VBUnzip(*this, {}, true);
}

QStringList cUnzip::IncludeNames() const {
  QStringList names;
  if (options_.zipFileName.empty()) return names;
  // Example: "a.txt" selected, "x.txt" in folder "a\b" selected and "c.txt" not gives ["a.txt",
  // "a/b/x.txt"]. With every entry selected, or no entries listed, the list is empty.
  bool all = true;
  for (const cUnzipEntry& e : entries_) {
    if (!e.Selected) {
      all = false;
      continue;
    }
    QString name = e.Folder.isEmpty() ? e.Filename : e.Folder + '/' + e.Filename;
    names << name.replace('\\', '/');
  }
  return all ? QStringList() : names;
}

bool cUnzip::Unzip() {
  const int result = modUnzip::VBUnzip(*this, IncludeNames(), false);
  return result == ziplib::PK_OK || result == ziplib::PK_WARN;
}

void cUnzip::GetVersion(int& major, int& minor, int& revision, QString& date, QString& extra) const {
  ziplib::UzpVer2 version;
  ziplib::UzpVersion2(version);
  major = version.major;
  minor = version.minor;
  revision = version.patchlevel;
  // date and betalevel are fixed char arrays; strnlen stops at the first NUL or at the array's
  // end.
  date = QString::fromLatin1(version.date, qsizetype(strnlen(version.date, sizeof version.date)));
  extra = QString::fromLatin1(version.betalevel, qsizetype(strnlen(version.betalevel, sizeof version.betalevel)));
}
