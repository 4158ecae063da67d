#pragma once
// The shell's special folders by their published numbers, placed on this desktop: the person's
// XDG places (documents, desktop, pictures, music, videos, config, data, cache, home), the system's
// shared XDG folders, or the root folder's windows/ tree where Linux has no counterpart.
#include <QString>
#include <vector>

namespace shell {

enum SpecialFolders : int {
  DESKTOP = 0x00,
  INTERNET = 0x01,
  PROGRAMS = 0x02,
  CONTROLS = 0x03,
  PRINTERS = 0x04,
  PERSONAL = 0x05,
  FAVORITES = 0x06,
  STARTUP = 0x07,
  RECENT = 0x08,
  SENDTO = 0x09,
  BITBUCKET = 0x0A,
  STARTMENU = 0x0B,
  MYMUSIC = 0x0D,
  MYVIDEO = 0x0E,
  DESKTOPDIRECTORY = 0x10,
  DRIVES = 0x11,
  NETWORK = 0x12,
  NETHOOD = 0x13,
  FONTS = 0x14,
  TEMPLATES = 0x15,
  COMMON_STARTMENU = 0x16,
  COMMON_PROGRAMS = 0x17,
  COMMON_STARTUP = 0x18,
  COMMON_DESKTOPDIRECTORY = 0x19,
  APPDATA = 0x1A,
  PRINTHOOD = 0x1B,
  LOCAL_APPDATA = 0x1C,
  ALTSTARTUP = 0x1D,
  COMMON_ALTSTARTUP = 0x1E,
  COMMON_FAVORITES = 0x1F,
  INTERNET_CACHE = 0x20,
  COOKIES = 0x21,
  HISTORY = 0x22,
  COMMON_APPDATA = 0x23,
  WINDOWS = 0x24,
  SYSTEM = 0x25,
  PROGRAM_FILES = 0x26,
  MYPICTURES = 0x27,
  PROFILE = 0x28,
  SYSTEMX = 0x29,
  PROGRAM_FILESX = 0x2A,
  PROGRAM_FILES_COMMON = 0x2B,
  PROGRAM_FILES_COMMONX = 0x2C,
  COMMON_TEMPLATES = 0x2D,
  COMMON_DOCUMENTS = 0x2E,
  COMMON_ADMINTOOLS = 0x2F,
  ADMINTOOLS = 0x30,
  FLAG_DONT_VERIFY = 0x4000,
  FLAG_CREATE = 0x8000,
};

// Every folder constant above (without the flags), in numeric order.
const std::vector<SpecialFolders>& allSpecialFolders();

// The folder's path without a trailing "/", or "" for a virtual folder (drives, network,
// printers, recycle bin, control panel, internet), an unknown number, or a folder that does not
// exist when neither `create` nor FLAG_CREATE asks to create it (FLAG_DONT_VERIFY returns the path
// unchecked). Folders of the root's windows/ tree always exist, as on an installed system.
QString SHGetSpecialFolderPath(int folder, bool create = false);

}  // namespace shell
