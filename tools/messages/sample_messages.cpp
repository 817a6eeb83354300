// The messages of "sample.flg": two-letter signals (meaning in the note) mixed with sea phrases.
//
// The meanings are those of the general section of the International Code of Signals. Every text
// starts with a letter, because the game fills in spaces and marks only after a typed letter.
#include "tools/messages/sample_messages.h"

#include <array>

namespace data_tools {
namespace {

const std::array<Message, 30> kSampleMessages = {{
    {"ENGAGE THE ENEMY MORE CLOSELY", "Flag signal kept flying at Trafalgar, 1805."},
    {"AC", "I am abandoning my vessel."},
    {"GW", "Man overboard. Please take action to pick him up."},
    {"PP", "Keep well clear of me."},
    {"LAND HO!", "The lookout's cry on first sighting land."},
    {"AN", "I need a doctor."},
    {"NC", "I am in distress and require immediate assistance."},
    {"DON'T GIVE UP THE SHIP!", "Words on a battle flag, Lake Erie, 1813."},
    {"CB", "I require immediate assistance."},
    {"DV", "I am drifting."},
    {"RED SKY AT NIGHT, SAILOR'S DELIGHT.", "Weather lore: a red sunset promises a fair day."},
    {"FA", "Will you give me my position?"},
    {"JL", "You are running the risk of going aground."},
    {"SHIP-SHAPE AND BRISTOL FASHION", "Everything neat, tidy and in good order."},
    {"QD", "I am going ahead."},
    {"QT", "I am going astern."},
    {"I HAVE NOT YET BEGUN TO FIGHT!", "Reply to a call to surrender, 1779."},
    {"RU", "Keep clear of me; I am manoeuvring with difficulty."},
    {"SO", "You should stop your vessel instantly."},
    {"ALL HANDS ON DECK!", "Every sailor is needed on deck at once."},
    {"QU", "Anchoring is prohibited."},
    {"UM", "The harbour is closed to traffic."},
    {"WE HAVE MET THE ENEMY AND THEY ARE OURS.", "Report after the battle of Lake Erie, 1813."},
    {"DX", "I am sinking."},
    {"EF", "SOS/MAYDAY has been cancelled."},
    {"ENGLAND EXPECTS", "...that every man will do his duty. Trafalgar, 1805."},
    {"ZL", "Your signal has been received but not understood."},
    {"BR", "I require a helicopter."},
    {"FAIR WINDS AND FOLLOWING SEAS", "A sailor's wish for a good voyage."},
    {"UW", "I wish you a pleasant voyage."},
}};

}  // namespace

std::span<const Message> sample_messages() { return kSampleMessages; }

}  // namespace data_tools
