#pragma once
// The folder an archive is extracted into. Every path is walked one folder at a time
// without following symbolic links, so nothing an archive holds can lead a write outside.
#include <string>
#include <vector>

#include "platform/zip/Handles.h"

namespace ziplib {

// The parts of an entry name that may be used below the folder: empty, "." and ".."
// parts and a leading "/" are dropped as unzip does; the flags tell which were found.
struct SafeName {
  std::vector<std::string> parts;
  bool droppedParent = false;
  bool droppedAbsolute = false;
};
SafeName safeName(const std::string& entryName);

// Whether a link target, seen from the link's folder (parts of the link minus its own
// name), stays inside the folder without passing through another link.
class ExtractionFolder;
bool linkStaysInside(const ExtractionFolder& folder, const std::vector<std::string>& linkParts,
                     const std::string& target);

class ExtractionFolder {
 public:
  // Opens the folder, creating it (and its parents) when missing.
  bool open(const std::string& path, std::string& error);

  // The folder holding the last part, created when create is set; invalid when a part
  // is missing, not a folder, or a link.
  Fd openParent(const std::vector<std::string>& parts, bool create, std::string& error) const;

  int fd() const { return root_.get(); }

 private:
  Fd root_;
};

}  // namespace ziplib
