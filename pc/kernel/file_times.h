// File times as DOS keeps them: a date word and a time word, in local time.
#pragma once
#include <cstdint>
#include <ctime>

namespace pc {

struct DosStamp {
  uint16_t date = 0;  // bits 15-9 years since 1980, 8-5 month, 4-0 day
  uint16_t time = 0;  // bits 15-11 hours, 10-5 minutes, 4-0 seconds / 2
};

// The words for a calendar date and time; dates before 1980 give 1980-01-01 00:00:00 and dates
// after 2107 give 2107-12-31 23:59:58, the range the words can hold.
DosStamp dos_stamp(int year, int month, int day, int hour, int minute, int second);

// The words for a host time (seconds since 1970, UTC), in the host's local time zone.
DosStamp dos_stamp_from_host(std::time_t host_time);

}  // namespace pc
