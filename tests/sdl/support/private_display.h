// A private X server (Xvfb) for the window tests: started on a free display number, which
// DISPLAY then names, and stopped again when the object goes.
#pragma once
#include <string>
#include <sys/types.h>

namespace host::test {

class PrivateDisplay {
 public:
  static constexpr int width = 1280;
  static constexpr int height = 1024;

  PrivateDisplay();
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  bool ok() const { return pid_ > 0 && !name_.empty(); }
  const std::string& name() const { return name_; }  // ":N"
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string error_;
};

}  // namespace host::test
