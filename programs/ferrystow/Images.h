#pragma once
// The wizard's pictures, drawn rather than stored: the logo (about box, tray, window icon) and the
// banner beside the pages.
#include <QImage>

namespace ferrystow {

QImage Logo();    // 32 x 32
QImage Banner();  // the height of the pages, a narrow column

}  // namespace ferrystow
