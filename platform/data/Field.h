#pragma once
// One field of a recordset's current record, as `rs.Fields("Name")` or `rs.Fields(0)` gives it.
// A light handle: it reads and writes through its recordset, so it stays valid across moves.
#include <QString>

#include "platform/com/Variant.h"

namespace data {

class Recordset;

class Field {
 public:
  Field(Recordset* recordset, int index) : recordset_(recordset), index_(index) {}

  int Index() const { return index_; }
  QString Name() const;
  // True for a field declared as a date: its value is a Date, stored as ISO text.
  bool IsDate() const;

  // The current record's value (or the pending AddNew/Edit buffer's). Null for an empty field.
  // Raises 3021 with no current record, 3167 on a deleted record.
  com::Variant Value() const;
  // Writes into the AddNew/Edit buffer; raises 3020 outside AddNew/Edit and 3421 when a date
  // field is given text that is not a date. "" and Null store Null in a date field.
  void setValue(const com::Variant& value);

  // VB's default property: `rs.Fields(0) = " "` and `QString s = rs.Fields("Name")`.
  Field& operator=(const com::Variant& value) {
    setValue(value);
    return *this;
  }
  operator com::Variant() const { return Value(); }

 private:
  Recordset* recordset_;
  int index_;
};

}  // namespace data
