#include "platform/CloseRequestDesk.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

void CloseRequestDesk::SetAction(CloseSignalAction action) {
  const std::lock_guard<std::mutex> lock(lock_);
  if (action == action_) return;
  action_ = action;
  open_ = false;
  belonging_ = 0;
  refused_ = false;
  while (Take() != 0) {
  }
}

CloseSignalAction CloseRequestDesk::Action() const {
  const std::lock_guard<std::mutex> lock(lock_);
  return action_;
}

int CloseRequestDesk::OnSignal(int number, Time now) {
  const std::lock_guard<std::mutex> lock(lock_);
  if (action_ == CloseSignalAction::kEndProgram) return number;
  if (open_) {
    if (now - handedAt_ > kWindowAnswersWithin) return number;
    if (belonging_ == 0) belonging_ = number;
    return 0;
  }
  // One request at a time, so the pipe never fills: a write that fails finds no pipe to take it.
  const char byte = static_cast<char>(number);
  if (writeFd_ < 0 || ::write(writeFd_, &byte, 1) != 1) return number;
  open_ = true;
  handedAt_ = now;
  handed_ = number;
  belonging_ = 0;
  return 0;
}

std::optional<CloseRequestDesk::Time> CloseRequestDesk::Deadline() const {
  const std::lock_guard<std::mutex> lock(lock_);
  if (!AwaitsAnswer()) return std::nullopt;
  return handedAt_ + kWindowAnswersWithin;
}

int CloseRequestDesk::OnTime(Time now) {
  const std::lock_guard<std::mutex> lock(lock_);
  return AwaitsAnswer() && now - handedAt_ >= kWindowAnswersWithin ? handed_ : 0;
}

bool CloseRequestDesk::AwaitsAnswer() const {
  return action_ == CloseSignalAction::kAskTheWindow && open_ && refused_;
}

int CloseRequestDesk::Take() {
  if (readFd_ < 0) return 0;
  char byte = 0;
  for (;;) {
    if (::read(readFd_, &byte, 1) == 1) return static_cast<unsigned char>(byte);
    if (errno != EINTR) return 0;
  }
}

int CloseRequestDesk::Answer(CloseAnswer answer) {
  const std::lock_guard<std::mutex> lock(lock_);
  if (answer == CloseAnswer::kClosing) {
    // The request stays open: the program is on its way out.
    refused_ = false;
    return 0;
  }
  if (!open_) return 0;
  open_ = false;
  refused_ = true;
  return answer == CloseAnswer::kStillRefused ? handed_ : belonging_;
}

bool CloseRequestDesk::Refused() const {
  const std::lock_guard<std::mutex> lock(lock_);
  return refused_;
}

}  // namespace platform
