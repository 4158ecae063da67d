#include "programs/ferrystow/modIO.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSaveFile>
#include <cstdio>

namespace ferrystow::modIO {

namespace {
// An archive without entries: the end-of-central-directory record alone.
constexpr char kEmptyArchive[22] = {'P', 'K', 5, 6};

// On one file system the finished file is moved into place (no second copy of a large archive),
// with the permissions the replaced file had. False leaves both files as they were.
bool moveInPlace(const QString& source, const QString& destination) {
  const QByteArray from = QFile::encodeName(source);
  const QByteArray to = QFile::encodeName(destination);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  mode_t mode = 0666 & ~mask;
  struct stat existing {};
  if (::lstat(to.constData(), &existing) == 0) {
    // A link or anything but a plain file is left to the copy, which writes what it names.
    if (!S_ISREG(existing.st_mode)) return false;
    mode = existing.st_mode & 07777;
  }
  return ::chmod(from.constData(), mode) == 0 && std::rename(from.constData(), to.constData()) == 0;
}
}  // namespace

namespace {

QString numbered(const QString& folder, int number, const char* suffix) {
  return QStringLiteral("%1/qzb%2%3").arg(folder).arg(number).arg(QLatin1String(suffix));
}

// Locks qzb<n>.lck (made when missing); -1 when another instance holds it.
int lockNumber(const QString& folder, int number) {
  const QByteArray path = QFile::encodeName(numbered(folder, number, ".lck"));
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return -1;
    }
    // Its last holder may have removed the file between our open and our lock: lock the new one.
    struct stat locked {}, named {};
    if (::fstat(fd, &locked) == 0 && ::stat(path.constData(), &named) == 0 && locked.st_dev == named.st_dev &&
        locked.st_ino == named.st_ino)
      return fd;
    ::close(fd);
  }
  return -1;
}

// Removed while still locked, so an instance that opened it meanwhile sees it is gone.
void unlockNumber(const QString& folder, int number, int fd) {
  ::unlink(QFile::encodeName(numbered(folder, number, ".lck")).constData());
  ::close(fd);
}

// qzb<n>.tmp and the zip library's partial files beside it (qzb<n>.tmp.XXXXXX).
QStringList archiveFiles(const QString& folder, int number) {
  static const QRegularExpression partial(QStringLiteral("^qzb\\d{1,3}\\.tmp\\.[A-Za-z0-9]{6}$"));
  QStringList names;
  const QString base = QStringLiteral("qzb%1.tmp").arg(number);
  for (const QString& name : QDir(folder).entryList({base, base + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System))
    if (name == base || partial.match(name).hasMatch()) names << name;
  return names;
}

QStringList removeArchiveFiles(const QString& folder, int number) {
  QStringList removed;
  for (const QString& name : archiveFiles(folder, number))
    if (QFile::remove(folder + u'/' + name)) removed << name;
  return removed;
}

}  // namespace

std::unique_ptr<TempArchive> TempArchive::Create(const QString& folder) {
  if (!QDir().mkpath(folder)) return nullptr;
  // Every number may be tried once; a random start keeps the name pattern's spread.
  const int start = int(QRandomGenerator::global()->bounded(1000));
  for (int i = 0; i < 1000; ++i) {
    const int number = (start + i) % 1000;
    const int lock = lockNumber(folder, number);
    if (lock < 0) {
      if (!QFileInfo(folder).isWritable()) return nullptr;
      continue;
    }
    std::unique_ptr<TempArchive> archive(new TempArchive(folder, number, lock));
    // Nobody holds the number: what stands under it is a dead run's.
    removeArchiveFiles(folder, number);
    QFile file(archive->path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(kEmptyArchive, sizeof kEmptyArchive) != qint64(sizeof kEmptyArchive))
      return nullptr;
    return archive;
  }
  return nullptr;
}

TempArchive::TempArchive(const QString& folder, int number, int lockFd)
    : folder_(folder), number_(number), lockFd_(lockFd) {}

TempArchive::~TempArchive() {
  removeArchiveFiles(folder_, number_);
  unlockNumber(folder_, number_, lockFd_);
}

QString TempArchive::path() const { return numbered(folder_, number_, ".tmp"); }

QStringList RemoveStaleTempFiles(const QString& folder) {
  static const QRegularExpression ours(QStringLiteral("^qzb(\\d{1,3})\\.(lck|tmp|tmp\\.[A-Za-z0-9]{6})$"));
  QSet<int> numbers;
  for (const QString& name : QDir(folder).entryList({QStringLiteral("qzb*")}, QDir::Files | QDir::Hidden | QDir::System)) {
    const QRegularExpressionMatch match = ours.match(name);
    if (match.hasMatch()) numbers.insert(match.captured(1).toInt());
  }
  QStringList removed;
  for (int number : numbers) {
    const int lock = lockNumber(folder, number);
    if (lock < 0) continue;  // a running instance holds it
    removed << removeArchiveFiles(folder, number);
    unlockNumber(folder, number, lock);
  }
  removed.sort();
  return removed;
}

bool ReplaceFile(const QString& source, const QString& destination, QString* why) {
  if (moveInPlace(source, destination)) return true;
  QFile in(source);
  QSaveFile out(destination);
  // Without this QSaveFile writes straight into a file it cannot rename over (a read-only folder).
  out.setDirectWriteFallback(false);
  auto failed = [&](const QString& reason) {
    if (why) *why = reason;
    out.cancelWriting();
    return false;
  };
  if (!in.open(QIODevice::ReadOnly)) return failed(in.errorString());
  if (!out.open(QIODevice::WriteOnly)) return failed(out.errorString());
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  for (;;) {
    const qint64 n = in.read(buffer.data(), buffer.size());
    if (n < 0) return failed(in.errorString());
    if (n == 0) break;
    if (out.write(buffer.constData(), n) != n) return failed(out.errorString());
  }
  if (!out.commit()) {
    if (why) *why = out.errorString();
    return false;
  }
  return true;
}

}  // namespace ferrystow::modIO
