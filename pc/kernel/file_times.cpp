// Host modification times turned into DOS date and time words.
#include "pc/kernel/file_times.h"

namespace pc {

namespace {
constexpr int first_year = 1980;
// The date word gives the year seven bits, so 127 is the largest offset it holds: 1980 + 127 =
// 2107.
constexpr int last_year = first_year + 127;
}  // namespace

DosStamp dos_stamp(int year, int month, int day, int hour, int minute, int second) {
  if (year < first_year) return DosStamp{static_cast<uint16_t>((1 << 5) | 1), 0};
  if (year > last_year) {
    return dos_stamp(last_year, 12, 31, 23, 59, 58);
  }
  const unsigned date = (static_cast<unsigned>(year - first_year) << 9) | (static_cast<unsigned>(month & 0xF) << 5) |
                        static_cast<unsigned>(day & 0x1F);
  // Seconds are halved to fit five bits: 58 and 59 both give 29, so an odd second is lost.
  const unsigned time = (static_cast<unsigned>(hour & 0x1F) << 11) | (static_cast<unsigned>(minute & 0x3F) << 5) |
                        static_cast<unsigned>((second / 2) & 0x1F);
  return DosStamp{static_cast<uint16_t>(date), static_cast<uint16_t>(time)};
}

DosStamp dos_stamp_from_host(std::time_t host_time) {
  std::tm local{};
  // A time that cannot be broken down becomes the earliest stamp. Otherwise tm_year counts from
  // 1900 and tm_mon from 0, hence the additions below.
  if (localtime_r(&host_time, &local) == nullptr) return dos_stamp(first_year, 1, 1, 0, 0, 0);
  return dos_stamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec);
}

}  // namespace pc
