#pragma once
// The editor's toolbar images (imlToolbar and imlToolbarIcons) and its window icon, drawn at run
// time so they stay sharp at any scale.
#include <QIcon>
#include <QString>

namespace quillmere {

// The image of a toolbar button key ("New", "Bold", "AlignCenter", ...); a null icon for an
// unknown key.
QIcon ToolbarIcon(const QString& key);
QIcon ProgramIcon();

}  // namespace quillmere
