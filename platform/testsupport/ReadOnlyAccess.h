#pragma once
// Folders and files a test makes unwritable. Root passes every permission check, so while such a
// test runs as root the thread (or a child process) gives up the powers that override file modes.
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace testsupport {

inline constexpr int kOverrideCapabilities[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// While it lives, this thread is held to file modes like any user.
class HeldToFileModes {
 public:
  HeldToFileModes() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2];
    std::memcpy(reduced, saved_, sizeof reduced);
    for (int cap : kOverrideCapabilities) reduced[cap / 32].effective &= ~(1u << (cap % 32));
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~HeldToFileModes() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  HeldToFileModes(const HeldToFileModes&) = delete;
  HeldToFileModes& operator=(const HeldToFileModes&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

// For QProcess::setChildProcessModifier: the program started is held to file modes for good.
inline void holdChildToFileModes() {
  for (int cap : kOverrideCapabilities) prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
}

// Makes a folder and everything in it read-only (or writable again).
inline void setWritable(const QString& path, bool writable) {
  const auto folderMode = writable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther
                                   : QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::ExeOther;
  const auto fileMode = writable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther
                                 : QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
  QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString entry = it.next();
    QFile::setPermissions(entry, QFileInfo(entry).isDir() ? folderMode : fileMode);
  }
  QFile::setPermissions(path, QFileInfo(path).isDir() ? folderMode : fileMode);
}

}  // namespace testsupport
