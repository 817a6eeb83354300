// Which sample file holds what: the four clip-art sets as the four library kinds (names
// filled out with 00h in some names files and with spaces in others), and the two fonts.
#include "samples.h"

#include "sample_fonts.h"

namespace ps_samples {

namespace {
constexpr uint8_t ZeroFill = 0x00;
constexpr uint8_t SpaceFill = ' ';
constexpr uint8_t NewFontA = 6;
constexpr uint8_t NewFontB = 8;
}  // namespace

std::vector<SampleFile> SampleFiles() {
  const std::vector<NamedPicture> harbour = HarbourPictures();
  const std::vector<NamedPicture> seaside = SeasidePictures();
  const std::vector<NamedPicture> sky = SkyPictures();
  const std::vector<NamedPicture> home = HomePictures();
  return {
      {"HARBOUR.NAM", NamesFile(harbour, ZeroFill)},
      {"HARBOUR.DAT", OldPsData(harbour)},
      {"SEASIDE.PNM", NamesFile(seaside, SpaceFill)},
      {"SEASIDE.POG", HeaderedPsData(seaside)},
      {"SKY.PNM", NamesFile(sky, ZeroFill)},
      {"SKY.PNG", HeaderedPsData(sky)},
      {"HOME.SDR", NamesFile(home, SpaceFill)},
      {"HOME.SHP", PMasterData(home)},
      {"ROUND.PFN", OldFontFile(RoundFontGlyphs())},
      {"BIG.PNF", NewFontFile(BigFontGlyphs(), NewFontA, NewFontB)},
  };
}

}  // namespace ps_samples
