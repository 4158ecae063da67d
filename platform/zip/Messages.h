#pragma once
// The print callback's lines and the numbers the lines carry.
#include <cstdint>
#include <functional>
#include <string>

namespace ziplib {

class Printer {
 public:
  using Callback = std::function<int(const char*, unsigned long)>;
  explicit Printer(const Callback& print) : print_(print) {}
  void line(const std::string& text) const {
    if (print_) print_(text.c_str(), text.size());
  }

 private:
  const Callback& print_;
};

// The share of size that compression saved, in whole percent rounded as Info-ZIP does.
inline unsigned percentSaved(uint64_t size, uint64_t packed) {
  if (size == 0 || packed >= size) return 0;
  return unsigned(((size - packed) * 200 / size + 1) / 2);
}

}  // namespace ziplib
