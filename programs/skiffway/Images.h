#pragma once
// The browser's pictures, drawn rather than stored: the logo (window icon, about box, tray) and the
// toolbar's images keyed "back", "forw", "stop", "ref", "home", "search".
#include <QImage>

#include "platform/forms/ImageList.h"

namespace skiffway {

QImage Logo();  // 32 x 32
forms::ImageList ToolbarImages();

}  // namespace skiffway
