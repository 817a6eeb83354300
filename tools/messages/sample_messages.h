// The messages of "sample.flg", the message file that the game loads at start-up.
#pragma once

#include <span>

#include "tools/messages/message_file.h"

namespace data_tools {

// Two-letter signals of the International Code of Signals with their meanings as notes, and famous
// phrases of the sea. Texts hold capitals, spaces and the marks ' , . - ? ! only.
std::span<const Message> sample_messages();

}  // namespace data_tools
