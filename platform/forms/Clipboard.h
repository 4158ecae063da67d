#pragma once
// VB's Clipboard object over the system clipboard. The formats set since the last Clear (or since
// another program took the clipboard) form one entry: a picture set with SetData and a text set
// with SetText after it are both on the clipboard, as a program that puts several formats of one
// thing there expects. Setting a format again replaces that format only.
#include <QString>
#include <memory>

namespace com {
class Picture;
}

namespace forms {

enum : int {
  vbCFText = 1,
  vbCFBitmap = 2,
  vbCFMetafile = 3,
  vbCFDIB = 8,
  vbCFPalette = 9,
  vbCFEMetafile = 14,
  vbCFFiles = 15,
  vbCFLink = 0xBF00,
  vbCFRTF = 0xBF01,
};

class Clipboard {
 public:
  // Empties the clipboard and starts a new entry.
  static void Clear();
  // `format` vbCFText or vbCFRTF; another raises 5 "Invalid procedure call or argument".
  static void SetText(const QString& text, int format = vbCFText);
  // The text of `format`, "" when there is none.
  static QString GetText(int format = vbCFText);
  // Puts a picture on the clipboard: its image, and a metafile's records too. `format` 0 takes the
  // picture's own; vbCFBitmap, vbCFDIB and vbCFMetafile are accepted. Another format or a null
  // picture raises 5.
  static void SetData(const std::shared_ptr<com::Picture>& picture, int format = 0);
  // The picture of `format` (0: a metafile if there is one, else the image), or null.
  static std::shared_ptr<com::Picture> GetData(int format = 0);
  // Whether the clipboard holds `format`.
  static bool GetFormat(int format);
};

}  // namespace forms
