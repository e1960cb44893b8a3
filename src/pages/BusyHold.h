#pragma once
// The window's busy state as a count of duties: every duty (a wait, a device exchange, a job) takes
// a hold, and the window is busy while any hold is out. A hold is given back once, by Release or by
// going away with its duty; moving it (PassOn) hands the duty to whoever goes on with it. Only the
// count writes the flag it keeps, so no duty can clear another's. Window's thread only.
#include <array>
#include <cstddef>
#include <functional>
#include <utility>

namespace pages {

class BusyHold;

// What a duty keeps the window busy with, so that a refused close can say so.
enum class BusyWith {
  kHeadset,       // an exchange or a job with the headset
  kUpdateServer,  // a fetch from the update server, or the user's answer to what it said
};

class BusyCount {
 public:
  // `flag` is true exactly while a hold is out; it must outlive every hold. `idle`, when given, is
  // called each time the last hold is given back.
  explicit BusyCount(bool& flag, std::function<void()> idle = {}) : flag_(flag), idle_(std::move(idle)) {
    flag_ = false;
  }
  BusyCount(const BusyCount&) = delete;
  BusyCount& operator=(const BusyCount&) = delete;

  [[nodiscard]] BusyHold Take(BusyWith with);
  int Holds() const { return holds_[0] + holds_[1]; }
  int Holds(BusyWith with) const { return holds_[Index(with)]; }

 private:
  friend class BusyHold;
  static size_t Index(BusyWith with) { return static_cast<size_t>(with); }
  void Give(BusyWith with) {
    --holds_[Index(with)];
    flag_ = Holds() > 0;
    if (!flag_ && idle_) idle_();
  }

  bool& flag_;
  std::function<void()> idle_;
  std::array<int, 2> holds_{};
};

class BusyHold {
 public:
  // Holds nothing (a page outside the window).
  BusyHold() = default;
  BusyHold(BusyHold&& other) noexcept
      : count_(std::exchange(other.count_, nullptr)), with_(other.with_) {}
  BusyHold& operator=(BusyHold&& other) noexcept {
    if (this != &other) {
      Release();
      count_ = std::exchange(other.count_, nullptr);
      with_ = other.with_;
    }
    return *this;
  }
  BusyHold(const BusyHold&) = delete;
  BusyHold& operator=(const BusyHold&) = delete;
  ~BusyHold() { Release(); }

  void Release() {
    if (count_) std::exchange(count_, nullptr)->Give(with_);
  }
  // The duty for whatever work this wait goes on into, which keeps the window busy `with` what it
  // says and gives the hold back in its own time. The window is busy throughout.
  [[nodiscard]] BusyHold PassOn(BusyWith with) {
    if (count_) {
      --count_->holds_[BusyCount::Index(with_)];
      ++count_->holds_[BusyCount::Index(with)];
    }
    with_ = with;
    return std::move(*this);
  }
  bool Held() const { return count_ != nullptr; }

 private:
  friend class BusyCount;
  BusyHold(BusyCount& count, BusyWith with) : count_(&count), with_(with) {
    ++count.holds_[BusyCount::Index(with)];
    count.flag_ = true;
  }

  BusyCount* count_ = nullptr;
  BusyWith with_ = BusyWith::kHeadset;
};

inline BusyHold BusyCount::Take(BusyWith with) { return BusyHold(*this, with); }

}  // namespace pages
