/*
 * Maps four display names, compared in lower case, onto shell folder ids. Any other name returns
 * the fallback without making a shell call.
 */
#include "programs/wharfling/ModSHBrowse.h"

#include "platform/shell/FolderLocations.h"

namespace wharfling {

QString SpecialFolderPath(const QString& name, const QString& fallback) {
  const QString lower = name.toLower();
  int folder = -1;
  if (lower == u"desktop")
    folder = shell::DESKTOPDIRECTORY;
  else if (lower == u"my documents")
    folder = shell::PERSONAL;
  else if (lower == u"network neighbourhood" || lower == u"my network places")
    folder = shell::NETHOOD;
  else if (lower == u"my computer")
    folder = shell::DESKTOP;
  if (folder < 0) return fallback;
  return shell::SHGetSpecialFolderPath(folder);
}

}  // namespace wharfling
