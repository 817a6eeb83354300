// Text art of the shapes file's pictures that are not letter flags (legend in colour_art.h).
#include "tools/flags/extra_pictures.h"

#include <array>
#include <string_view>

#include "tools/imaging/colour_art.h"

namespace data_tools {
namespace {

// The flag is 34 x 12 pixels (6:5 on the screen) with a white centre half its length and height,
// on a brown mast with a truck at the top and a foot at the bottom.
constexpr std::array<std::string_view, 23> kQuitArt = {
    "WNNNNNWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWNNNWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWNNNBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBW",
    "WWNNNBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBW",
    "WWNNNBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBW",
    "WWNNNBBBBBBBBWWWWWWWWWWWWWWWWWWBBBBBBBBW",
    "WWNNNBBBBBBBBWWWWWWWWWWWWWWWWWWBBBBBBBBW",
    "WWNNNBBBBBBBBWWWWWWWWWWWWWWWWWWBBBBBBBBW",
    "WWNNNBBBBBBBBWWWWWWWWWWWWWWWWWWBBBBBBBBW",
    "WWNNNBBBBBBBBWWWWWWWWWWWWWWWWWWBBBBBBBBW",
    "WWNNNBBBBBBBBWWWWWWWWWWWWWWWWWWBBBBBBBBW",
    "WWNNNBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBW",
    "WWNNNBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBW",
    "WWNNNBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBW",
    "WWNNNWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWNNNWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWNNNWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWNNNWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWNNNWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWNNNWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WWNNNWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "WNNNNNWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "NNNNNNNWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
};

constexpr std::array<std::string_view, 12> kAnchorArt = {
    "..........WWWW..........",
    ".........WW..WW.........",
    "..........WWWW..........",
    "......WWWWWWWWWWWW......",
    "..........WWWW..........",
    "..........WWWW..........",
    "..........WWWW..........",
    "..........WWWW..........",
    "WW........WWWW........WW",
    ".WWW......WWWW......WWW.",
    "...WWWWW..WWWW..WWWWW...",
    "......WWWWWWWWWWWW......",
};

constexpr std::array<std::string_view, 12> kSailingBoatArt = {
    "...........N............",
    "...........NW...........",
    "..........YNWW..........",
    ".........YYNWWW.........",
    "........YYYNWWWW........",
    ".......YYYYNWWWWW.......",
    "......YYYYYNWWWWWW......",
    ".....YYYYYYNWWWWWWW.....",
    "...........N............",
    "..RRRRRRRRRRRRRRRRRRRR..",
    "....RRRRRRRRRRRRRRRR....",
    "BBBBBBBBBBBBBBBBBBBBBBBB",
};

}  // namespace

IndexedImage quit_picture() { return parse_colour_art(kQuitArt); }
IndexedImage anchor_picture() { return parse_colour_art(kAnchorArt); }
IndexedImage sailing_boat_picture() { return parse_colour_art(kSailingBoatArt); }

}  // namespace data_tools
