// Message files: what a file of any content loads and counts as, the messages read from it, the
// error boxes, the name field with its directory search and the mouse in the selection window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/graphics/video_setup.h"
#include "game/modes/message_files.h"
#include "game/game_state.h"
#include "game/shell/mouse_input.h"
#include "services/far.h"
#include "services/mouse.h"
#include "support/game_machine.h"
#include "support/scratch_directory.h"
#include "support/screen_text_and_tones.h"

namespace game_test {
namespace {

// The defaulted comparison lets a test check text and note in one EXPECT_EQ, and the stream
// operator makes a failure print both, so a cut in the wrong place shows directly.
struct Message {
  std::string text;
  std::string note;
  bool operator==(const Message&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Message& m) { return os << '"' << m.text << "\" / \"" << m.note << '"'; }

// Clearing first keeps the name terminated: the loop stops one byte before the end of
// selected_file, so the last byte stays 0 and a longer name is cut.
void select(const std::string& name) {
  selected_file.fill(0);
  for (size_t i = 0; i < name.size() && i + 1 < selected_file.size(); ++i) selected_file[i] = name[i];
}

// Copies the first n bytes out of far memory. n must not be negative: -1, the answer of a failed
// load, would turn into a huge string size.
std::string buffer_bytes(int16_t n) {
  std::string out(static_cast<size_t>(n), '\0');
  pc::far_read(message_buf, out.data(), static_cast<uint16_t>(n));
  return out;
}

std::string repeated(char c, size_t n) { return std::string(n, c); }

struct FileCase {
  const char* what;
  std::string bytes;          // the file as stored
  // Carriage returns are not counted: the first case stores 12 bytes, 4 of them CR, and answers 8.
  int16_t loaded;             // what load_message_file answers
  // In these cases this is the number of line feeds before the first star or the end of the data,
  // so an unfinished last line adds nothing.
  int16_t count;              // messages counted
  // Read by line number whatever the count says, so the list may be shorter than the count (2 of
  // 93) or longer (1 entry where a star inside the first note makes the count 0).
  std::vector<Message> messages;
};

// The three strings sit around the limits of 45 characters for a text and 69 for a note: 50 is
// over, 45 just fits, 80 is over. They must stay above file_cases, which is initialised after them
// and copies from them.
const std::string fifty = repeated('Q', 50);
const std::string forty_five_rs = repeated('R', 45);
const std::string long_note = repeated('n', 80);

std::string lines_of_16_bytes(int lines) {
  std::string out;
  for (int i = 0; i < lines; ++i) out += std::string(1, static_cast<char>('A' + i % 26)) + repeated('x', 14) + "\n";
  return out;
}

// Strings holding a NUL are built with an explicit length, since the plain constructor would stop
// at the NUL. In the case with bytes 91 to 127, each such byte of the text drops by 32: '{' (123)
// becomes '[' (91) and '[' becomes ';' (59), while the note keeps its bytes.
const FileCase file_cases[] = {
    {"a star line ends the list", "A\r\nB\r\n*\r\nC\r\n", 8, 2, {{"A", ""}, {"B", ""}}},
    {"lower case and a note", "man overboard/note\n", 19, 1, {{"MAN OVERBOARD", "note"}}},
    {"an empty line", "\nNEXT\n", 6, 2, {{"WOMEN AND CHILDREN FIRST", ""}, {"NEXT", ""}}},
    {"a line that starts with the note", "/just a note\n", 13, 1, {{"WOMEN AND CHILDREN FIRST", ""}}},
    {"a NUL first", std::string("\0ABC/x\n", 7), 7, 1, {{"WOMEN AND CHILDREN FIRST", ""}}},
    {"a NUL ends the text", std::string("AB\0CD/x\n", 8), 8, 1, {{"AB", ""}}},
    {"50 letters lose the rest and the note", fifty + "/note\n", 56, 1, {{fifty.substr(0, 45), ""}}},
    {"45 letters keep the note", forty_five_rs + "/note\n", 51, 1, {{forty_five_rs, "note"}}},
    {"a long note is cut at 69", "X/" + long_note + "\n", 83, 1, {{"X", long_note.substr(0, 69)}}},
    {"bytes 91 to 127 lowered, others kept", "{|}~\x7f[\\]^_`\x80\xe9 a/Note {x}\n", 25, 1,
     {{"[\\]^_;<=>?@\x80\xe9 A", "Note {x}"}}},
    {"a last line without a line feed", "ONE\nTWO", 7, 1, {{"ONE", ""}}},
    {"Ctrl-Z ends the data", "ONE\nTWO\n\x1aTHREE\n", 8, 2, {{"ONE", ""}, {"TWO", ""}}},
    {"a star inside a note ends the list", "A/see *\nB\n", 10, 0, {{"A", "see *"}}},
    {"over 1500 bytes: the first 1500", lines_of_16_bytes(100), 1500, 93,
     {{"A" + repeated('X', 14), ""}, {"O" + repeated('X', 14), ""}}},
};

// GoogleTest finds this by its name and shows the case's description in place of the raw bytes of
// the struct.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }

class MessageFile : public testing::TestWithParam<FileCase> {};

// Goes through the calls in the order they depend on each other: a buffer and a selected name,
// then the load, whose byte count goes to reset_message_file, then reads by line number. The name
// is selected in lower case while the file is stored as CASE.FLG, so the lookup has to ignore
// case.
TEST_P(MessageFile, LoadsCountsAndReads) {
  const FileCase& c = GetParam();
  GameMachine game({.start_dir = scratch_dir("message_file", {}, {{"CASE.FLG", c.bytes}})});
  game.run([&] {
    adapter_code = setup_video();
    message_buf = allocate_far_bytes(message_buf_bytes);
    select("case.flg");
    const int16_t n = load_message_file();
    // A failed ASSERT leaves the lambda here, so a wrong or negative count does not reach
    // buffer_bytes or the reads below.
    ASSERT_EQ(n, c.loaded) << c.what;
    EXPECT_EQ(buffer_bytes(n).find('\r'), std::string::npos) << "CR LF reads as LF";
    EXPECT_EQ(reset_message_file(n), c.count) << c.what;
    EXPECT_EQ(message_count, c.count);
    EXPECT_EQ(message_index, 0);
    EXPECT_EQ(messages_loaded, 1);
    for (size_t k = 0; k < c.messages.size(); ++k) {
      // The second message of the long file is line 14 (the letter O).
      const int16_t line = static_cast<int16_t>(c.count == 93 && k == 1 ? 14 : k);
      read_message(line);
      // Both arrays are read as C strings, so the comparison ends at their first NUL and ignores
      // what an earlier, longer message left behind it.
      EXPECT_EQ((Message{message_text.data(), message_note.data()}), c.messages[k]) << c.what << ", message " << line;
    }
    EXPECT_EQ(window_count, 0) << "no error box";
  });
}

// The prefix makes the parameterised suite "Cases/MessageFile", which keeps it apart from the
// plain tests under MessageFile below.
INSTANTIATE_TEST_SUITE_P(Cases, MessageFile, testing::ValuesIn(file_cases));

TEST(MessageFile, ReadingBeyondTheDataStaysInTheBuffer) {
  GameMachine game;
  game.run([&] {
    message_buf = allocate_far_bytes(message_buf_bytes);
    // With neither line feed nor slash in the buffer, only the reader's own limits can end the
    // search for a line and the copying of its text.
    pc::far_fill(message_buf, 'Z', message_buf_bytes);   // no line feed anywhere
    for (int16_t k : {int16_t{0}, int16_t{1}, int16_t{3000}, int16_t{-1}}) {
      read_message(k);
      const std::string text = message_text.data();
      EXPECT_TRUE(text == repeated('Z', 45) || text == "WOMEN AND CHILDREN FIRST") << k << ": " << text;
      EXPECT_LE(std::string(message_note.data()).size(), 69u);
    }
    pc::far_fill(message_buf, '/', message_buf_bytes);   // a note that runs to the end
    read_message(0);
    EXPECT_STREQ(message_text.data(), "WOMEN AND CHILDREN FIRST");
    EXPECT_STREQ(message_note.data(), "");
  });
}

TEST(MessageFile, AnyContentLoadsWithinItsLimits) {
  // The sizes run from 360 to 2120 bytes, and from seed 9 (1640 bytes) on the file is longer than
  // the 1500-byte limit. The bytes depend on the seed alone, so a failure can be repeated from the
  // seed it prints.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    uint32_t state = seed * 2654435761u;
    std::string bytes(static_cast<size_t>(200 + seed * 160), '\0');
    for (char& b : bytes) {
      state = state * 1664525u + 1013904223u;
      // The top byte is used because the low bits of such a generator repeat after short periods.
      // Of the 256 values, 20 become line feeds, 10 slashes, 2 stars and 4 carriage returns; those
      // from 36 up are stored unchanged.
      const uint8_t r = static_cast<uint8_t>(state >> 24);
      // Plenty of line feeds, slashes and stars among arbitrary bytes.
      b = static_cast<char>(r < 20 ? '\n' : r < 30 ? '/' : r < 32 ? '*' : r < 36 ? '\r' : r);
    }
    GameMachine game({.start_dir = scratch_dir("any_content", {}, {{"ANY.FLG", bytes}})});
    game.host.stop_after_us(60 * 1000 * ms);
    game.run([&] {
      adapter_code = setup_video();
      message_buf = allocate_far_bytes(message_buf_bytes);
      select("ANY.FLG");
      const int16_t n = load_message_file();
      if (n == -1) return;   // a file that starts with Ctrl-Z is empty
      EXPECT_LE(n, 1500);
      const int16_t count = reset_message_file(n);
      // Three lines past the count are read as well: an index without a counted message must still
      // give a text that is not empty and stays within the limits.
      for (int16_t k = 0; k < count + 3; ++k) {
        read_message(k);
        EXPECT_GT(std::string(message_text.data()).size(), 0u) << seed << ", " << k;
        EXPECT_LE(std::string(message_text.data()).size(), 45u);
        EXPECT_LE(std::string(message_note.data()).size(), 69u);
      }
    });
  }
}

struct ErrorCase {
  const char* file_name;        // selected
  std::vector<std::pair<std::string, std::string>> files;
  const char* box_text;
};

TEST(MessageFile, AFileThatCannotBeLoadedShowsItsBoxWaitsAndChangesNothing) {
  const ErrorCase cases[] = {
      {"missing.flg", {}, "Open error, sorry"},
      {"empty.flg", {{"EMPTY.FLG", ""}}, "Empty file, sorry"},
      {"ctrlz.flg", {{"CTRLZ.FLG", "\x1a" "A\nB\n"}}, "Empty file, sorry"},
      {".FLG", {}, "Open error, sorry"},
  };
  for (const ErrorCase& c : cases) {
    GameMachine game({.start_dir = scratch_dir("error_box", {}, c.files)});
    // The key has to be scheduled before the run starts, because load_message_file does not return
    // until the box has had its key.
    game.host.at_us(2000 * ms, type_key("n"));
    game.run([&] {
      adapter_code = setup_video();
      message_buf = allocate_far_bytes(message_buf_bytes);
      // The values differ from what a successful load sets (messages_loaded 1, message_index 0),
      // so a failed load that touches this state shows up below.
      message_count = 7;
      message_index = 3;
      messages_loaded = 0;
      messages_done = 1;
      message_pos = 5;
      select(c.file_name);
      EXPECT_EQ(load_message_file(), -1) << c.file_name;
      EXPECT_GE(game.host.now_us(), 2000 * ms) << "the box waits for a key";
      const pc::Frame frame = game.frame();
      // Both box texts are 17 characters long, so one cell range serves all the cases.
      EXPECT_EQ(screen_text(frame, 37, 3, 17, color_white), c.box_text);
      EXPECT_EQ(text_colour(frame, 37, 3, color_white), color_white ^ color_light_blue) << "light blue on white";
      EXPECT_EQ(pixel(frame, 300, 28), color_white) << "the box is filled white";
      EXPECT_EQ(window_count, 1) << "the box stays open for the caller to close";
      EXPECT_EQ(message_count, 7);
      EXPECT_EQ(message_index, 3);
      EXPECT_EQ(messages_loaded, 0);
      EXPECT_EQ(messages_done, 1);
      EXPECT_EQ(message_pos, 5);
    });
  }
}

// --- The name field ---

struct FieldRun {
  // Starts at -1, which is neither the 1 of RETURN nor the 0 of ESC, so a run that ends before the
  // field returns fails the comparison.
  int16_t result = -1;
  std::string selected;
  std::string field;   // the 9 cells of the field afterwards
};

// Runs the name field at (14, 3) with keys typed 100 ms apart from 100 ms on.
FieldRun run_field(GameMachine& game, const std::vector<std::string>& keys) {
  // Key i arrives at 100 + 100 * i ms, so the third one comes at 300 ms. All are queued before the
  // run because edit_file_name keeps control until RETURN or ESC.
  for (size_t i = 0; i < keys.size(); ++i) game.host.at_us((100 + 100 * i) * ms, type_key(keys[i]));
  FieldRun run;
  game.run([&] {
    adapter_code = setup_video();
    text_attr = static_cast<uint8_t>(color_black * 16 + color_light_green);
    run.result = edit_file_name(14, 3);
    run.selected = selected_file.data();
    // Nine cells hold the eight characters a name may have and the cursor after them.
    run.field = screen_text(game.frame(), 14, 3, 9, color_black);
  });
  return run;
}

TEST(NameField, KeysBuildTheName) {
  struct Case {
    const char* what;
    std::vector<std::string> files;   // message files in the directory
    std::vector<std::string> keys;
    int16_t result;
    const char* selected;
    const char* field;
  };
  // An offered name is edited up to its dot: two Backspaces turn SAMPLE into SAMP, and RETURN then
  // adds .FLG again. In the last case TAB drops the shortened SAMPL and offers the only file anew.
  const Case cases[] = {
      {"RETURN in an empty field", {}, {"enter"}, 1, ".FLG", "_        "},
      {"TAB without files leaves it empty", {}, {"tab", "enter"}, 1, ".FLG", "_        "},
      {"typed as typed", {}, {"A", "b", "1", "enter"}, 1, "Ab1.FLG", "Ab1_     "},
      {"Backspace at the start does nothing", {}, {"backspace", "backspace", "x", "enter"}, 1, "x.FLG", "x_       "},
      {"eight characters at most", {}, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "enter"}, 1, "abcdefgh.FLG",
       "abcdefgh_"},
      {"cursor left takes back a character", {}, {"a", "b", "left", "c", "enter"}, 1, "ac.FLG", "ac_      "},
      {"other extended keys are ignored", {}, {"a", "up", "f1", "home", "enter"}, 1, "a.FLG", "a_       "},
      {"ESC leaves", {}, {"a", "esc"}, 0, "a", "a_       "},
      {"the file is offered at once, cursor on its dot", {"SAMPLE.FLG"}, {"enter"}, 1, "SAMPLE.FLG", "SAMPLE_  "},
      {"typing replaces the extension", {"SAMPLE.FLG"}, {"x", "enter"}, 1, "SAMPLEx.FLG", "SAMPLEx_ "},
      {"an eight-letter name fills the field", {"LONGNAME.FLG"}, {"enter"}, 1, "LONGNAME.FLG", "LONGNAME_"},
      {"Backspace into an offered name", {"SAMPLE.FLG"}, {"backspace", "backspace", "enter"}, 1, "SAMP.FLG", "SAMP_    "},
      {"TAB clears what was typed", {"SAMPLE.FLG"}, {"backspace", "tab", "enter"}, 1, "SAMPLE.FLG", "SAMPLE_  "},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& f : c.files) files.emplace_back(f, "A\n");
    // This file is present in every case, even those listing no message files, so the search must
    // pass over other extensions.
    files.emplace_back("OTHER.TXT", "not a message file\n");
    GameMachine game({.start_dir = scratch_dir("name_field", {}, files)});
    const FieldRun run = run_field(game, c.keys);
    EXPECT_EQ(run.result, c.result) << c.what;
    // After ESC only the beginning is compared, since the name has not been terminated; after
    // RETURN the whole name must match.
    EXPECT_EQ(run.selected.substr(0, std::string(c.selected).size()), c.selected) << c.what;
    if (c.result == 1) {
      EXPECT_EQ(run.selected, c.selected) << c.what;
    }
    EXPECT_EQ(run.field, c.field) << c.what;
  }
}

TEST(NameField, TabGoesThroughTheFilesAndSignalsTheWrap) {
  GameMachine game({.start_dir = scratch_dir("wrap", {}, {{"FIRST.FLG", "A\n"}, {"SECOND.FLG", "B\n"}, {"THIRD.FLG", "C\n"}, {"NOTES.TXT", ""}})});
  std::vector<std::string> offered;
  std::vector<size_t> tones_at_offer;
  // The signal takes 210 ms, so the steps are 300 ms apart.
  for (uint64_t i = 0; i < 5; ++i) {
    // Offers are noted at 100, 400, 700, 1000 and 1300 ms, with a TAB 150 ms after each. The first
    // one is thus what the field shows before any TAB, and the third TAB, at 850 ms, is the one
    // that wraps.
    game.host.at_us((100 + 300 * i) * ms, [&](pc::Machine&) {
      // Only RETURN terminates the name; an offer is the name up to its dot.
      const std::string name = selected_file.data();
      offered.push_back(name.substr(0, name.find('.') + 1));
      tones_at_offer.push_back(tones_sounded(game.host).size());
    });
    game.host.at_us((250 + 300 * i) * ms, type_key("tab"));
  }
  game.host.at_us(1800 * ms, type_key("esc"));
  game.run([&] {
    adapter_code = setup_video();
    (void)edit_file_name(14, 3);
  });
  // Each offer is the name up to and including its dot; the names came in directory order.
  ASSERT_EQ(offered.size(), 5u);
  std::vector<std::string> first_round(offered.begin(), offered.begin() + 3);
  // The directory order is not fixed by the test, so a sorted copy is checked for completeness
  // while offered keeps its order for the checks of the second round.
  std::sort(first_round.begin(), first_round.end());
  EXPECT_EQ(first_round, (std::vector<std::string>{"FIRST.", "SECOND.", "THIRD."}));
  EXPECT_EQ(offered[3], offered[0]) << "after the last file the first comes again";
  EXPECT_EQ(offered[4], offered[1]);
  EXPECT_EQ(tones_at_offer[2], 0u) << "no signal before the wrap";
  const std::vector<std::pair<uint32_t, uint64_t>> signal{tone_of(100, 3), tone_of(150, 5), tone_of(100, 3), tone_of(200, 10)};
  // Five TABs over three files wrap once; a sixth would wrap again and double the signal.
  EXPECT_EQ(tones_sounded(game.host), signal) << "the four tones once, at the wrap";
}

TEST(SelectorMouse, AClickAnswersByButtonAndPlace) {
  struct Case {
    const char* what;
    int x, y;
    std::vector<std::pair<uint16_t, bool>> presses;   // applied 40 ms apart (after the click's tone), the first at once
    // The answer is the code of the key the click stands for: 9 for TAB, 13 for RETURN, 27 for
    // ESC, and 255 when no button is down.
    uint8_t answer;
  };
  constexpr uint16_t left = pc::mouse_button::left;
  constexpr uint16_t right = pc::mouse_button::right;
  // The last two cases show that pressing both buttons overrides the place and the first button:
  // left on the TAB line would give 9 and right alone 27, yet both give 13.
  const Case cases[] = {
      {"nothing pressed", 300, 150, {}, 255},
      {"left on the TAB line", 100, 40, {{left, true}, {left, false}}, 9},
      {"left on the RETURN line", 100, 60, {{left, true}, {left, false}}, 13},
      {"left on the ESC line", 260, 80, {{left, true}, {left, false}}, 27},
      {"left elsewhere", 400, 150, {{left, true}, {left, false}}, 13},
      {"right", 100, 40, {{right, true}, {right, false}}, 27},
      {"left, then both while held", 100, 40, {{left, true}, {right, true}, {right, false}, {left, false}}, 13},
      {"right, then both while held", 100, 80, {{right, true}, {left, true}, {left, false}, {right, false}}, 13},
  };
  for (const Case& c : cases) {
    GameMachine game;
    uint8_t answer = 0;
    game.run([&] {
      adapter_code = setup_video();
      start_mouse();
      pc::mouse_set_position(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y));
      for (size_t i = 0; i < c.presses.size(); ++i) {
        const auto [button, down] = c.presses[i];
        // The first button must be down before the call, because with none pressed the function
        // answers 255 instead of waiting for a click. The later changes are queued, as they have
        // to happen while it waits for the release.
        if (i == 0) {
          game.machine.mouse().set_button(button, down);
        } else {
          game.host.after_us(40 * ms * i, mouse_button(button, down));
        }
      }
      answer = selector_mouse_key();
    });
    EXPECT_EQ(answer, c.answer) << c.what;
    const auto tones = tones_sounded(game.host);
    if (c.presses.empty()) {
      EXPECT_TRUE(tones.empty()) << c.what;
    } else {
      EXPECT_EQ(tones, (std::vector<std::pair<uint32_t, uint64_t>>{tone_of(50, 2)})) << c.what;
      EXPECT_EQ(game.machine.mouse().state().buttons, 0) << c.what << ": waits for the release";
    }
  }
}

TEST(SelectorMouse, WithoutAMouseAnswersNothing) {
  GameMachine game;
  game.run([&] {
    mouse_present = 0;
    // The button is held down so that only mouse_present can be the reason for the empty answer.
    game.machine.mouse().set_button(pc::mouse_button::left, true);
    EXPECT_EQ(selector_mouse_key(), 255);
  });
}

// The first click, at y 44, acts as TAB; after its release the pointer moves to y 100, where a
// left click acts as RETURN and ends the field.
TEST(NameField, AClickOnTheTabLineOffersTheNextFile) {
  GameMachine game({.start_dir = scratch_dir("click_tab", {}, {{"ONE.FLG", "A\n"}, {"TWO.FLG", "B\n"}})});
  std::string first;
  game.host.at_us(100 * ms, [&](pc::Machine& m) {
    first = selected_file.data();
    m.mouse().move_to(150, 44);
    m.mouse().set_button(pc::mouse_button::left, true);
  });
  game.host.at_us(150 * ms, mouse_button(pc::mouse_button::left, false));
  game.host.at_us(200 * ms, move_mouse(150, 100));
  game.host.at_us(250 * ms, mouse_button(pc::mouse_button::left, true));
  game.host.at_us(300 * ms, mouse_button(pc::mouse_button::left, false));
  int16_t result = -1;
  game.run([&] {
    adapter_code = setup_video();
    start_mouse();
    result = edit_file_name(14, 3);
  });
  EXPECT_EQ(result, 1) << "a left click below the key lines loads";
  EXPECT_NE(std::string(selected_file.data()), first + "FLG");
  // Either name may be offered first, so the test accepts both and relies on the check above for
  // the change of file.
  EXPECT_TRUE(std::string(selected_file.data()) == "ONE.FLG" || std::string(selected_file.data()) == "TWO.FLG");
}

}  // namespace
}  // namespace game_test
