/*
 * Runs the zip library on the caller's file specs through modZip::VBZip and keeps the result.
 * modZip::Target points at this object only while a call runs.
 */
#include "programs/ferrystow/cZip.h"

#include "programs/ferrystow/NameArray.h"
#include "programs/ferrystow/modZip.h"

// Uses the setters because these options are stored inverted or as a level: noDirEntries and
// junkDir end true, recurse 0.
cZip::cZip(QObject* parent) : QObject(parent) {
  setStoreDirectories(false);
  setStoreFolderNames(false);
  setRecurseSubDirs(false);
}

int cZip::MessageLevel() const {
  if (options_.quiet) return 0;
  if (options_.verbose) return 1;
  return 2;
}

void cZip::setMessageLevel(int value) {
  options_.quiet = value == 0;
  options_.verbose = value == 1;
}

void cZip::Zip() {
  modZip::Target = this;
  passwordRefused_ = false;
  struct ClearTarget {
    ~ClearTarget() { modZip::Target = nullptr; }
  } clear;
  // The root folder of the options stands for the current folder: no process-wide chdir.
  const std::vector<std::string> names = ferrystow::nameArray(fileSpecs_, ferrystow::exeName() + ".VBZip");
  lastResult_ = modZip::VBZip(*this, names, FileSpecCount());
}

// A Zip call with deleteEntries set; the guard clears the flag afterwards, even if Zip throws.
void cZip::Delete() {
  options_.deleteEntries = true;
  struct Restore {
    ziplib::ZipOptions& o;
    ~Restore() { o.deleteEntries = false; }
  } restore{options_};
  Zip();
}
