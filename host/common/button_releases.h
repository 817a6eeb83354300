// Mouse buttons let go at a later machine time. A click is held down at least click_hold_us, so
// that a program that looks at the buttons only now and then still sees it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/mouse_driver.h"

namespace host {

constexpr uint64_t click_hold_us = 50000;

class ButtonReleases {
 public:
  void release_at(uint16_t button, uint64_t at_us) { pending_.push_back(Pending{at_us, button}); }
  // The button went down again: a release still to come for it is dropped.
  void cancel(uint16_t button) {
    std::erase_if(pending_, [button](const Pending& p) { return p.button == button; });
  }
  void clear() { pending_.clear(); }
  bool empty() const { return pending_.empty(); }

  // The earliest release due by `t_us`, if any.
  std::optional<uint64_t> first_due(uint64_t t_us) const {
    std::optional<uint64_t> first;
    for (const Pending& p : pending_) {
      if (p.at_us <= t_us && (!first || p.at_us < *first)) first = p.at_us;
    }
    return first;
  }

  // Lets go every button whose time has come by `now_us`.
  void release_due(uint64_t now_us, pc::MouseDriver& mouse) {
    std::erase_if(pending_, [&](const Pending& p) {
      if (p.at_us > now_us) return false;
      mouse.set_button(p.button, false);
      return true;
    });
  }

 private:
  struct Pending {
    uint64_t at_us;
    uint16_t button;
  };
  std::vector<Pending> pending_;
};

}  // namespace host
