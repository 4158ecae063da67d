#pragma once
// The spell-check component: loads its dictionary, then walks the words of a text box, selecting
// each unknown one and asking the person (through the interaction seam) what to do with it.
#include <memory>

#include "platform/com/Control.h"
#include "platform/spell/SpellClient.h"
#include "platform/spell/Speller.h"

namespace spell {

class VBSpell final : public com::Control {
 public:
  VBSpell();

  com::Variant invoke(com::DispId id, com::Invoke kind, com::Args& args) override;
  const com::TypeInfo& typeInfo() const override;

  void initProperties() override;
  void readProperties(const com::PropertyBag& bag) override;
  void writeProperties(com::PropertyBag& bag) const override;
  void resize(int widthTwips, int heightTwips) override;

  QString dictionary() const { return dictionary_; }
  void setDictionary(const QString& path);
  com::DispatchPtr richTextBox() const { return box_; }
  void setRichTextBox(const com::Variant& box);

  // Raises 53 when the dictionary or its affix file is missing, 31036 when it is not a word list.
  void LoadDictionary();
  // Interactive: ask about each unknown word (Change, Ignore, Add; Cancel ends the check).
  // Otherwise only count them. Returns the number of unknown words met.
  int CheckSpelling(bool interactive);

 private:
  com::Variant boxGet(const char* member);
  void boxLet(const char* member, com::Variant value);

  QString dictionary_ = kDefaultDictionary;
  com::DispatchPtr box_;
  Speller speller_;
};

}  // namespace spell
