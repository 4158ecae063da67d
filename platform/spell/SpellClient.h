#pragma once
// The contract of the spell checker (vbwSpellCheck.ocx, ProgID "vbwSpellCheck_ocx.VBSpell"), called
// late-bound by member id. The box it checks is any object with the text members Text, SelStart,
// SelLength and SelText (looked up by name, as a late-bound caller would).
#include "platform/com/Dispatch.h"

namespace spell {

inline const QString kProgId = QStringLiteral("vbwSpellCheck_ocx.VBSpell");
inline const QString kLibraryFile = QStringLiteral("vbwSpellCheck.ocx");

enum DispIds : com::DispId {
  kDictionary = 0x68030004,      // text: the dictionary file's full path (persisted as "dictionary")
  kRichTextBox = 0x68030003,     // object, set by reference: the box to check
  kLoadDictionary = 0x60030008,  // loads the dictionary named by kDictionary
  kCheckSpelling = 0x60030006,   // (Interactive As Boolean) As Long: the number of unknown words met
};

// The design-time value of the dictionary path.
inline const QString kDefaultDictionary = QStringLiteral("/Shared/zubdic.dll");

}  // namespace spell
