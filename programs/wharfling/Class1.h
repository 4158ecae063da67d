#pragma once
// One remote directory entry as a listing gave it.
#include <QDateTime>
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
  // What the tree load needs to recognise a folder it has listed already.
  QString Unique;  // the server's id of the entry, when it gives one
  int64_t Size = 0;
  QDateTime Modified;

  bool isFolder() const { return Attrib == 16; }
};

}  // namespace wharfling
