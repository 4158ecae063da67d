/*
 * Owns each entry through a unique_ptr and hands out raw pointers. Those pointers stay valid until
 * the entry is removed or the collection is cleared. Positions passed in are 1-based and mapped
 * onto vector indices. Keys are stored case-folded, and find scans them in order, so among
 * duplicate keys the first one added is the one found. Removing an entry shifts the positions of
 * every later entry down by one.
 */
#include "programs/wharfling/FTPitem.h"

namespace wharfling {

Class1* FTPitem::Add(const QString& Key, const QString& FileName, int16_t Attrib, const QString& FilePath,
                     const QString& sKey) {
  auto item = std::make_unique<Class1>();
  item->Key = Key;
  item->FileName = FileName;
  item->Attrib = Attrib;
  item->FilePath = FilePath;
  Class1* added = item.get();
  // Keys are not checked for duplicates. Folding means "ABC" and "abc" address the same entry.
  items_.push_back({sKey.toCaseFolded(), std::move(item)});
  return added;
}

Class1* FTPitem::Item(int position) const {
  if (position < 1 || position > Count()) return nullptr;
  return items_[size_t(position - 1)].item.get();
}

Class1* FTPitem::Item(const QString& key) const {
  const int i = find(key);
  return i < 0 ? nullptr : items_[size_t(i)].item.get();
}

void FTPitem::Remove(int position) {
  if (position >= 1 && position <= Count()) items_.erase(items_.begin() + (position - 1));
}

void FTPitem::Remove(const QString& key) {
  const int i = find(key);
  if (i >= 0) items_.erase(items_.begin() + i);
}

std::vector<Class1*> FTPitem::NewEnum() const {
  std::vector<Class1*> out;
  for (const Entry& e : items_) out.push_back(e.item.get());
  return out;
}

int FTPitem::find(const QString& key) const {
  // An empty key never matches, so entries added without a key can be reached only by position.
  if (key.isEmpty()) return -1;
  const QString folded = key.toCaseFolded();
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].key == folded) return int(i);
  return -1;
}

}  // namespace wharfling
