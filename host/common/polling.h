// How a host tells a program that is only waiting from one at work: polls that follow each other
// this closely, with nothing drawn or sounded between them, are a program waiting for something.
#pragma once
#include <cstdint>

namespace host {

// Longest gap between the polls of a program that does nothing but poll.
constexpr uint64_t polling_gap_us = 500;

}  // namespace host
