/*
 * Maps a special-folder number to a place on this desktop and returns its path. locate classifies
 * each number by Place, and SHGetSpecialFolderPath applies the rule for that place. Root folders
 * are created on every lookup. XDG and system folders are created only on request, and otherwise
 * are returned only if they exist or the caller passed FLAG_DONT_VERIFY. The flag bits are
 * stripped before locate sees the number.
 */
#include "platform/shell/FolderLocations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/base/RootFolder.h"

namespace shell {
namespace {

// None means no path; Root means the folder is made on demand; Xdg and System must already exist
// unless creation is asked for.
enum class Place { None, Xdg, System, Root };

struct Location {
  Place place = Place::None;
  QString path;
};

// Qt may return an empty string when it knows no such place, and SHGetSpecialFolderPath then
// returns "".
QString xdg(QStandardPaths::StandardLocation location) { return QStandardPaths::writableLocation(location); }

// For example, windows("Recent") gives the windows folder plus "/Recent", and windows() gives the
// folder itself.
QString windows(const QString& relative = {}) {
  return relative.isEmpty() ? base::windowsFolder() : base::windowsFolder() + u'/' + relative;
}

QString programFiles(const QString& relative = {}) {
  // Sits directly under the root folder, not inside the windows folder.
  const QString root = base::rootFolder() + QStringLiteral("/Program Files");
  return relative.isEmpty() ? root : root + u'/' + relative;
}

// Expects only the low byte; an unknown number or a virtual folder falls to the default case.
Location locate(int folder) {
  // A prefix for the shared folders: "All Users/Desktop" ends up as windows folder/All
  // Users/Desktop.
  const QString allUsers = QStringLiteral("All Users/");
  switch (folder) {
    case DESKTOP:
    case DESKTOPDIRECTORY: return {Place::Xdg, xdg(QStandardPaths::DesktopLocation)};
    case PERSONAL: return {Place::Xdg, xdg(QStandardPaths::DocumentsLocation)};
    case MYMUSIC: return {Place::Xdg, xdg(QStandardPaths::MusicLocation)};
    case MYVIDEO: return {Place::Xdg, xdg(QStandardPaths::MoviesLocation)};
    case MYPICTURES: return {Place::Xdg, xdg(QStandardPaths::PicturesLocation)};
    case FONTS: return {Place::Xdg, xdg(QStandardPaths::FontsLocation)};
    case APPDATA: return {Place::Xdg, xdg(QStandardPaths::GenericConfigLocation)};
    case LOCAL_APPDATA: return {Place::Xdg, xdg(QStandardPaths::GenericDataLocation)};
    case INTERNET_CACHE: return {Place::Xdg, xdg(QStandardPaths::GenericCacheLocation)};
    case PROFILE: return {Place::Xdg, xdg(QStandardPaths::HomeLocation)};
    // Built from the home folder, not taken from a Qt location.
    case TEMPLATES: return {Place::Xdg, xdg(QStandardPaths::HomeLocation) + QStringLiteral("/Templates")};
    case PROGRAMS:
    case STARTMENU: return {Place::Xdg, xdg(QStandardPaths::ApplicationsLocation)};
    case STARTUP:
    // Both names lead to the per-user autostart folder under the config location.
    case ALTSTARTUP: return {Place::Xdg, xdg(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart")};
    case COMMON_STARTMENU:
    case COMMON_PROGRAMS: return {Place::System, QStringLiteral("/usr/share/applications")};
    case COMMON_STARTUP:
    case COMMON_ALTSTARTUP: return {Place::System, QStringLiteral("/etc/xdg/autostart")};
    // No Linux counterpart: the folders the Windows folder itself held on a one-user system.
    case FAVORITES: return {Place::Root, windows(QStringLiteral("Favorites"))};
    case RECENT: return {Place::Root, windows(QStringLiteral("Recent"))};
    case SENDTO: return {Place::Root, windows(QStringLiteral("SendTo"))};
    case NETHOOD: return {Place::Root, windows(QStringLiteral("NetHood"))};
    case PRINTHOOD: return {Place::Root, windows(QStringLiteral("PrintHood"))};
    case COOKIES: return {Place::Root, windows(QStringLiteral("Cookies"))};
    case HISTORY: return {Place::Root, windows(QStringLiteral("History"))};
    case ADMINTOOLS: return {Place::Root, windows(QStringLiteral("Start Menu/Programs/Administrative Tools"))};
    case COMMON_DESKTOPDIRECTORY: return {Place::Root, windows(allUsers + QStringLiteral("Desktop"))};
    case COMMON_FAVORITES: return {Place::Root, windows(allUsers + QStringLiteral("Favorites"))};
    case COMMON_APPDATA: return {Place::Root, windows(allUsers + QStringLiteral("Application Data"))};
    case COMMON_TEMPLATES: return {Place::Root, windows(allUsers + QStringLiteral("Templates"))};
    case COMMON_DOCUMENTS: return {Place::Root, windows(allUsers + QStringLiteral("Documents"))};
    case COMMON_ADMINTOOLS:
      return {Place::Root, windows(allUsers + QStringLiteral("Start Menu/Programs/Administrative Tools"))};
    case WINDOWS: return {Place::Root, windows()};
    case SYSTEM:
    case SYSTEMX: return {Place::Root, base::systemFolder()};
    case PROGRAM_FILES:
    case PROGRAM_FILESX: return {Place::Root, programFiles()};
    case PROGRAM_FILES_COMMON:
    case PROGRAM_FILES_COMMONX: return {Place::Root, programFiles(QStringLiteral("Common Files"))};
    default: return {};  // virtual folders and unknown numbers
  }
}

}  // namespace

const std::vector<SpecialFolders>& allSpecialFolders() {
  static const std::vector<SpecialFolders> all = [] {
    std::vector<SpecialFolders> list;
    // Walks 0 through 0x30 and skips the two numbers the enum leaves unnamed, which gives 47
    // entries. Virtual folders such as INTERNET are included.
    for (int n = 0; n <= ADMINTOOLS; ++n)
      if (n != 0x0C && n != 0x0F) list.push_back(static_cast<SpecialFolders>(n));
    return list;
  }();
  return all;
}

QString SHGetSpecialFolderPath(int folder, bool create) {
  // The high byte carries the flags: 0x8005 gives flags 0x8000 (create) and folder 0x05
  // (PERSONAL).
  const int flags = folder & 0xFF00;
  create = create || (flags & FLAG_CREATE);
  const Location location = locate(folder & 0xFF);
  if (location.place == Place::None || location.path.isEmpty()) return {};
  // cleanPath drops a trailing "/" and resolves "." and "..", which gives the form the header
  // promises.
  const QString path = QDir::cleanPath(location.path);
  if (location.place == Place::Root || create) {
    // mkpath also succeeds when the folder already exists; when creation fails, the result is "".
    if (!QDir().mkpath(path)) return {};
    return path;
  }
  // With FLAG_DONT_VERIFY the path comes back even if the folder is missing.
  if ((flags & FLAG_DONT_VERIFY) || QFileInfo(path).isDir()) return path;
  return {};
}

}  // namespace shell
