// Lists, tests and extracts arbitrary bytes as an archive: no crash, and nothing
// lands outside the extraction folder.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/zip/UnzipLibrary.h"

namespace fs = std::filesystem;

namespace {

// Kept for the life of the process (never destroyed), so the exit handler can still remove it.
const fs::path& workFolder() {
  static const fs::path* folder = [] {
    std::string pattern = (fs::temp_directory_path() / "zipfuzz.XXXXXX").string();
    auto* made = new fs::path(mkdtemp(pattern.data()));
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(workFolder(), ec);
    });
    return made;
  }();
  return *folder;
}

// Every link below the folder must lead inside it, read as written (links on the way
// are refused when made, so the written path is where a link leads).
void checkInside(const fs::path& folder) {
  std::error_code ec;
  const std::string base = folder.lexically_normal().string();
  for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (!it->is_symlink(ec)) continue;
    const fs::path target = fs::read_symlink(it->path(), ec);
    const std::string t = (it->path().parent_path() / target).lexically_normal().string();
    if (target.is_absolute() || t.compare(0, base.size(), base) != 0) {
      std::fprintf(stderr, "link leads outside: %s -> %s\n", it->path().c_str(), target.c_str());
      abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path work = workFolder();
  const fs::path archive = work / "in.zip";
  const fs::path out = work / "out";
  if (FILE* f = std::fopen(archive.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  ziplib::UnzipUserFunctions functions;
  functions.message = [](const ziplib::EntryInfo&) {};
  functions.password = [](char* buffer, int, const char*, const char*) {
    buffer[0] = 'p';
    buffer[1] = '\0';
    return 0;
  };
  ziplib::UnzipOptions options;
  options.zipFileName = archive.string();
  options.listOnly = true;
  ziplib::Wiz_SingleEntryUnzip(0, {}, 0, {}, options, functions);
  options.listOnly = false;
  options.test = true;
  ziplib::Wiz_SingleEntryUnzip(0, {}, 0, {}, options, functions);
  options.test = false;
  options.useFolderNames = true;
  options.overwrite = true;
  options.extractDir = out.string();
  ziplib::Wiz_SingleEntryUnzip(0, {}, 0, {}, options, functions);

  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(work, ec)) {
    if (entry.path() != archive && entry.path() != out) {
      std::fprintf(stderr, "written outside the folder: %s\n", entry.path().c_str());
      abort();
    }
  }
  checkInside(out);
  fs::remove_all(out, ec);
  return 0;
}
