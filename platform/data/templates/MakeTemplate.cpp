// Builds an empty database file from a schema script: make_template SCHEMA.sql OUT.
// Written beside OUT first and renamed over it, so a failed build leaves no half file.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_template SCHEMA.sql OUT\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream schema;
  schema << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string out = argv[2];
  const std::string part = out + ".part";
  std::remove(part.c_str());
  sqlite3* db = nullptr;
  char* error = nullptr;
  const std::string script = "PRAGMA journal_mode=DELETE;\nBEGIN;\n" + schema.str() + "\nCOMMIT;\n";
  if (sqlite3_open(part.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "cannot build %s: %s\n", out.c_str(), error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    sqlite3_close(db);
    std::remove(part.c_str());
    return 1;
  }
  if (sqlite3_close(db) != SQLITE_OK || std::rename(part.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "cannot put %s in place\n", out.c_str());
    return 1;
  }
  return 0;
}
