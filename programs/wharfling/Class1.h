#pragma once
// One remote directory entry as a listing gave it.
#include <QString>
#include <cstdint>

#include "platform/com/Variant.h"

namespace wharfling {

class Class1 {
 public:
  QString Key;
  QString FileName;
  QString FilePath;  // the remote folder key that was listed
  int16_t Attrib = 0;  // exactly 16 marks a folder
  QString Icon;
  com::Variant ParentKey;

  bool isFolder() const { return Attrib == 16; }
};

}  // namespace wharfling
