// Listings come from any server the user names: neither parser may crash on any text.
#include "platform/inet/FtpListing.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& e : inet::listing::parseMlsd(text))
    if (e.name.empty()) __builtin_trap();
  for (const auto& e : inet::listing::parseList(text))
    if (e.name.empty()) __builtin_trap();
  return 0;
}
