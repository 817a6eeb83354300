// fork and exec with the child tied to the test process (PR_SET_PDEATHSIG), waits bounded by
// polling.
#include "support/processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace dosbox_test {

namespace {

using Clock = std::chrono::steady_clock;

// Starts the program with standard output to out_fd and standard error to err_fd (-1: /dev/null).
pid_t start(const std::vector<std::string>& args, int out_fd, int err_fd) {
  std::vector<char*> argv;
  // The pointers in argv refer to the strings in this copy, so it must be complete before they are
  // taken and live until execvp; building both before fork also leaves the child nothing to
  // allocate.
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDIN_FILENO);
    dup2(out_fd >= 0 ? out_fd : null_fd, STDOUT_FILENO);
    dup2(err_fd >= 0 ? err_fd : null_fd, STDERR_FILENO);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and buffered output inherited
    // from the test process; 127 then reaches the parent as the status.
    _exit(127);
  }
  return pid;
}

// Waits for the child until the deadline; true and its status when it ended.
bool reap(pid_t pid, Clock::time_point deadline, int& status) {
  for (;;) {
    int raw = 0;
    const pid_t done = waitpid(pid, &raw, WNOHANG);
    if (done == pid) {
      // Death by a signal is told apart by adding 128: SIGKILL, 9, gives 137.
      status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      return true;
    }
    // Tested after waitpid, so even a deadline already past gets one look at the child.
    if (done < 0 || Clock::now() >= deadline) return false;
    sleep_ms(20);
  }
}

void kill_and_reap(pid_t pid) {
  kill(pid, SIGKILL);
  int raw = 0;
  waitpid(pid, &raw, 0);
}

}  // namespace

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

CommandResult run_command(const std::vector<std::string>& argv, int timeout_ms) {
  CommandResult result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  const pid_t pid = start(argv, fds[1], -1);
  // The parent must drop its write end, or read would never report end of file after the child
  // exits.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return result;
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  pollfd p{fds[0], POLLIN, 0};
  for (;;) {
    // Recomputed each round so that the limit covers the whole run, not each piece of output.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    result.output.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  result.ended = reap(pid, deadline, result.status);
  if (!result.ended) kill_and_reap(pid);
  return result;
}

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& argv, const std::string& log_file) {
  const int log_fd = open(log_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_ = start(argv, log_fd, log_fd);
  if (log_fd >= 0) close(log_fd);
}

BackgroundProgram::~BackgroundProgram() {
  if (pid_ > 0 && !ended_) kill_and_reap(pid_);
}

bool BackgroundProgram::wait_for_end(int timeout_ms) {
  // Once reaped, the pid may belong to another process, so the remembered result is returned and
  // waitpid is not called again.
  if (pid_ <= 0 || ended_) return ended_;
  int status = 0;
  ended_ = reap(pid_, Clock::now() + std::chrono::milliseconds(timeout_ms), status);
  return ended_;
}

}  // namespace dosbox_test
