#pragma once
// The viewer's pictures, drawn rather than stored: its logo (window, tray, about box) and one small
// icon per picture kind for the picture windows.
#include <QIcon>
#include <QImage>
#include <QStringList>

namespace glimmerby {

QImage Logo();  // 32 x 32
// The keys of the picture-kind icons, as the image list holds them.
QStringList PictureKindKeys();
QIcon PictureKindIcon(const QString& key);

}  // namespace glimmerby
