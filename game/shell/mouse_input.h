// The mouse: finding the driver, the flag-shaped pointer, nested hide and show, and the main
// loop's once-per-pass poll that turns a click into a key code. With mouse_present 0 (no
// driver, or the option "NM") every mouse step does nothing.
#pragma once
#include <array>
#include <cstdint>

// The pointer shape: 16 words of screen mask (ANDed) then 16 of cursor mask (XORed), one word a
// pixel row from the top, most significant bit leftmost: a small flag on a pole.
extern const std::array<uint16_t, 32> mouse_pointer_masks;
constexpr int16_t mouse_hot_x = 7;   // the top of the flag marks the place clicked
constexpr int16_t mouse_hot_y = 0;

// A click is acknowledged with a short low tone (durations in units of 10 ms).
constexpr int16_t click_freq_hz = 50;
constexpr uint16_t poll_click_duration = 3;
constexpr uint16_t wait_click_duration = 2;

// Status-bar codes the poll answers with, besides 0 (nothing) and 13 (a click below it).
namespace mouse_answer {
constexpr int16_t nothing = 0;
constexpr int16_t below_status_bar = 13;
constexpr int16_t help = 59;
constexpr int16_t file = 60;
constexpr int16_t sound = 61;
constexpr int16_t mode = 62;
constexpr int16_t credits = 68;
constexpr int16_t quit = 27;
}  // namespace mouse_answer

// mouse_present = all bits set when interrupt 33h's vector points at something other than
// nothing or an IRET, else 0.
void detect_mouse();

// Once, at the end of a successful start-up: with no_mouse equal to 1 mouse_present = 0,
// otherwise detect_mouse; a found driver is reset and the pointer placed at (16, 5). The
// pointer stays hidden until the first show_mouse(1).
void start_mouse();

// 1 sets the pointer shape and shows the pointer; any other value hides it. Hides and shows
// nest in the driver's visibility counter.
void show_mouse(int16_t on);

// Waits until the given button (pc::mouse_button::left or right) is up.
void wait_mouse_button_up(uint16_t button);

// One look at the mouse for the main loop; stores the position in mouse_x and mouse_y. A left
// click sounds, waits for the release (mouse_x/mouse_y keep the place of the press) and answers
// 13 below the status bar or the code of the status-bar entry under it.
int16_t poll_mouse();
