#pragma once
// What a refresh makes of each control's enabled and shown state, applied once at its end: a
// control set one way and then the other within one refresh would tell an assistive technology
// both, and a flood of such news makes a screen reader drop what follows it (a result among it).
// A control set to the state it has already tells nothing.
#include <algorithm>
#include <optional>
#include <vector>

#include "framework/Window.h"

namespace fw {

class StagedControls {
 public:
  StagedControls() = default;
  StagedControls(const StagedControls&) = delete;
  StagedControls& operator=(const StagedControls&) = delete;

  void Enable(Window& w, bool enable) { Of(w).enable = enable; }
  void Show(Window& w, bool show) { Of(w).show = show; }
  void EnableAndShow(Window& w, bool on) {
    Enable(w, on);
    Show(w, on);
  }
  // In the order each control was first staged.
  void Apply() {
    for (const Staged& s : staged_) {
      if (s.enable) s.window->EnableWindow(*s.enable);
      if (s.show) s.window->ShowWindow(*s.show);
    }
    staged_.clear();
  }

 private:
  struct Staged {
    Window* window;
    std::optional<bool> enable;
    std::optional<bool> show;
  };
  Staged& Of(Window& w) {
    const auto found = std::find_if(staged_.begin(), staged_.end(), [&w](const Staged& s) { return s.window == &w; });
    return found != staged_.end() ? *found : staged_.emplace_back(Staged{&w, std::nullopt, std::nullopt});
  }

  std::vector<Staged> staged_;
};

}  // namespace fw
