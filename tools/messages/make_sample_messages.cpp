// Writes the message file "sample.flg" to the path given on the command line.
#include <cstdio>

#include "tools/imaging/file_bytes.h"
#include "tools/messages/sample_messages.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_messages OUTPUT\n");
    return 2;
  }
  if (!data_tools::write_file_bytes(argv[1], data_tools::format_message_file(data_tools::sample_messages()))) {
    std::fprintf(stderr, "make_sample_messages: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
