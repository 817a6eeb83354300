// Running the tools of the DOSBox test: a command that is waited for (bounded) with its output,
// and a program that runs beside the test until it ends or is stopped.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace dosbox_test {

struct CommandResult {
  bool ended = false;  // false when it ran out of time (it is then killed)
  int status = -1;     // the exit status when it ended normally
  std::string output;  // standard output
};

// Runs argv[0] (found on PATH) with standard error discarded, for at most timeout_ms.
CommandResult run_command(const std::vector<std::string>& argv, int timeout_ms);

// A program started in the background; killed when the object goes, and when the test process ends.
class BackgroundProgram {
 public:
  BackgroundProgram(const std::vector<std::string>& argv, const std::string& log_file);
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  bool started() const { return pid_ > 0; }
  // Waits up to timeout_ms for the program to end; true when it has.
  bool wait_for_end(int timeout_ms);

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

void sleep_ms(int ms);

}  // namespace dosbox_test
