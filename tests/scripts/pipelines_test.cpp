// Under `set -o pipefail` a pipeline fails when any of its commands does, and a reader that stops
// early (head, grep -m, grep -q) ends the writer before it with SIGPIPE whenever the writer has
// more to say: the script then fails now and then, status 141, with no message. No script of
// the project has such a pipeline; each takes the writer's output whole first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A pipe into a command that may stop reading before its input ends.
const std::regex early_reader(R"((^|[^|])\|\s*(head\b|grep\s+(-\w*[mqlL]\w*\b|--max-count|--quiet|--files-with)|sed\s+(-n\s+)?['"]?\d*q))");

std::vector<fs::path> shell_scripts() {
  std::vector<fs::path> scripts;
  const fs::path root = SUITE_SOURCE_DIR;
  for (const char* folder : {"scripts", "tests", "dos", "tools", "bench", ".ci"}) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(root / folder, error), end; it != end; it.increment(error)) {
      const fs::path& path = it->path();
      if (it->is_directory() && (path.filename() == "node_modules" || path.filename() == "build")) {
        it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file() && (path.extension() == ".sh" || path.filename() == "run")) scripts.push_back(path);
    }
  }
  return scripts;
}

TEST(Pipelines, NoScriptUnderPipefailPipesIntoAReaderThatStopsEarly) {
  const std::vector<fs::path> scripts = shell_scripts();
  ASSERT_FALSE(scripts.empty());
  for (const fs::path& script : scripts) {
    std::ifstream in(script);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("pipefail") == std::string::npos) continue;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      const size_t comment = line.find_first_not_of(" \t");
      if (comment != std::string::npos && line[comment] == '#') continue;
      EXPECT_FALSE(std::regex_search(line, early_reader)) << script.string() << ":" << number << ": " << line;
    }
  }
}

TEST(Pipelines, TheCheckSeesTheFormsThatFail) {
  for (const char* line : {"x=\"$(dpkg -L node-acorn | grep -m1 '/acorn$')\"", "ls | head -1", "cat f | grep -q word",
                           "find . | sed 1q", "printf '%s' \"$k\" | head -c 1"}) {
    EXPECT_TRUE(std::regex_search(std::string(line), early_reader)) << line;
  }
  for (const char* line : {"find . | sort", "grep -m1 word <<<\"$text\"", "sed -n 's/a/b/p' log | tail -1", "a || head"}) {
    EXPECT_FALSE(std::regex_search(std::string(line), early_reader)) << line;
  }
}

}  // namespace
