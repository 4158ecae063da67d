#pragma once
// The Err object: what a failing member reports to its caller.
#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace com {

class Error : public std::exception {
 public:
  Error(int32_t number, QString source, QString description);
  const char* what() const noexcept override { return what_.c_str(); }

  int32_t number;
  QString source;
  QString description;

 private:
  std::string what_;
};

// Numbers the runtime itself raises.
namespace err {
constexpr int32_t kOverflow = 6;
constexpr int32_t kTypeMismatch = 13;
constexpr int32_t kInvalidUseOfNull = 94;
constexpr int32_t kCantCreateObject = 429;
constexpr int32_t kNoSuchMember = 438;
constexpr int32_t kWrongArguments = 450;
constexpr int32_t kInvalidProcedureCall = 5;
}  // namespace err

// Raises one of the runtime's own errors with its usual text.
[[noreturn]] void raise(int32_t number, const QString& source = {});

}  // namespace com
