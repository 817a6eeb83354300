// The sample clip art: four sets of simple one-bit drawings, each picture with its name.
#pragma once
#include <string>
#include <vector>

#include "picture.h"

namespace ps_samples {

struct NamedPicture {
  std::string name;
  Picture picture;
};

std::vector<NamedPicture> HarbourPictures();  // ships and things of the harbour
std::vector<NamedPicture> SeasidePictures();  // the beach and what lives in the sea
std::vector<NamedPicture> SkyPictures();      // what is seen in the sky
std::vector<NamedPicture> HomePictures();     // things of the house

}  // namespace ps_samples
