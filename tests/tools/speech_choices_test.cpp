// Checks tools/speech/recordings.tsv, the voice and encoder preset of each recording of the speech
// file: make_speech.sh remakes the file from it, so a recording left out, a number twice or a preset
// the encoder does not know would break the remake that checks the committed file.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/speech/encoder_presets.h"
#include "tools/speech/speech_layout.h"

namespace {

struct Choice {
  int number = 0;
  std::string voice;
  std::string preset;
};

std::vector<Choice> read_choices() {
  std::ifstream in(std::string(SUITE_SOURCE_DIR) + "/tools/speech/recordings.tsv");
  std::vector<Choice> choices;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Choice choice;
    std::string number;
    std::getline(fields, number, '\t');
    std::getline(fields, choice.voice, '\t');
    std::getline(fields, choice.preset, '\t');
    choice.number = std::stoi(number);
    choices.push_back(choice);
  }
  return choices;
}

// ENGINE:NAME:RATE:FILL with an engine synthesise.sh knows.
bool is_voice(const std::string& voice) {
  std::vector<std::string> parts;
  std::istringstream in(voice);
  for (std::string part; std::getline(in, part, ':');) parts.push_back(part);
  const std::set<std::string> engines = {"espeak-ng", "festival", "flite"};
  return parts.size() == 4 && engines.count(parts[0]) == 1 && !parts[1].empty() && !parts[2].empty() &&
         !parts[3].empty();
}

TEST(SpeechChoices, EveryRecordingOnceWithAVoiceAndAKnownPreset) {
  const std::vector<Choice> choices = read_choices();
  ASSERT_EQ(choices.size(), speech::recording_count);
  std::set<int> numbers;
  for (const Choice& choice : choices) {
    EXPECT_TRUE(numbers.insert(choice.number).second) << "recording " << choice.number << " twice";
    EXPECT_GE(choice.number, 1);
    EXPECT_LE(choice.number, static_cast<int>(speech::recording_count));
    EXPECT_TRUE(is_voice(choice.voice)) << "recording " << choice.number << ": " << choice.voice;
    EXPECT_TRUE(speech::find_preset(choice.preset).has_value())
        << "recording " << choice.number << ": unknown preset " << choice.preset;
  }
}

}  // namespace
