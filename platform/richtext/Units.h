#pragma once
// Documents lay out in pixels of 96 per inch; RTF measures in twips (1440 per inch).
namespace richtext {

constexpr double kLayoutDpi = 96.0;
inline double twipsToPixels(double twips) { return twips * kLayoutDpi / 1440.0; }
inline int pixelsToTwips(double px) { return int(px * 1440.0 / kLayoutDpi + (px >= 0 ? 0.5 : -0.5)); }

}  // namespace richtext
