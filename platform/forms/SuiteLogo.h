#pragma once
// The suite's logo, drawn at any size: the about box, the splash forms and the default icons use it.
#include <QImage>

namespace forms {

QImage suiteLogo(int size = 96);

}  // namespace forms
