// The game's command-line options: "S" (tones and speech off) and "NM" (no mouse).
#pragma once

// Reads the arguments after the program name: each is turned into upper case in place (a to z
// only) and compared whole with "S", then "NM". Anything else is ignored without a message.
void apply_options(int argc, char** argv);
