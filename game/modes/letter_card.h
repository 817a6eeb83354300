// The letter card: the fixed layout in which the Look, Type and Speed test modes present one
// letter — its flag in a box at the centre, the letter and its name in large letters below it,
// the spoken name, and the meaning in a box near the bottom.
#pragma once
#include <cstdint>

// Opens the flag box (282,66)-(357,104) if flag_box is -1 and draws the flag of letter n (0 to
// 25) in it at (290, 70); sets letter_text to the letter. The box stays open from letter to
// letter. Any other n does nothing.
void show_card_flag(int16_t n);

// Blanks the letter cell at (375, 80) and the name line from x 250 to 393 at y 110, and closes
// the meaning box if it is open (caption_box -1 afterwards).
void clear_card();

// Shows letter_text at (375, 80) in white and the name of letter n centred on x 320 at y 110 in
// name_color, speaks the name, and opens the meaning box (caption_box) with the meaning in
// white on black at text row 19. Any n other than 0 to 25 does nothing.
void reveal_card(int16_t n, int16_t name_color);
