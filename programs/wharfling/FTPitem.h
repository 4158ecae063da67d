#pragma once
// An ordered collection of remote entries, positions counted from 1, optionally under text keys
// (case-insensitive, as a VB collection). A missing position or key yields no entry.
#include <QString>
#include <memory>
#include <vector>

#include "programs/wharfling/Class1.h"

namespace wharfling {

class FTPitem {
 public:
  Class1* Add(const QString& Key, const QString& FileName, int16_t Attrib, const QString& FilePath,
              const QString& sKey = {});
  Class1* Item(int position) const;
  Class1* Item(const QString& key) const;
  int Count() const { return int(items_.size()); }
  void Remove(int position);
  void Remove(const QString& key);
  void clear() { items_.clear(); }

  // NewEnum: the entries in order.
  std::vector<Class1*> NewEnum() const;

 private:
  struct Entry {
    QString key;  // folded; empty when added without one
    std::unique_ptr<Class1> item;
  };
  int find(const QString& key) const;  // 0-based, -1 when missing

  std::vector<Entry> items_;
};

}  // namespace wharfling
