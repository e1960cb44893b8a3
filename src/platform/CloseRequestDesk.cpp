#include "platform/CloseRequestDesk.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

void CloseRequestDesk::SetAction(CloseSignalAction action) {
  const std::lock_guard<std::mutex> lock(lock_);
  if (action == action_) return;
  action_ = action;
  handed_ = 0;
  open_ = false;
  refused_ = false;
  while (TakeFromPipe() != 0) {
  }
}

CloseSignalAction CloseRequestDesk::Action() const {
  const std::lock_guard<std::mutex> lock(lock_);
  return action_;
}

int CloseRequestDesk::OnSignal(int number, Time now) {
  const std::lock_guard<std::mutex> lock(lock_);
  if (action_ == CloseSignalAction::kEndProgram) return number;
  if (handed_ != 0 && now - handedAt_ <= kOneRequestWithin) return 0;
  if (open_ || refused_) return number;
  // One request at a time, so the pipe never fills: a write that fails finds no pipe to take it.
  const char byte = static_cast<char>(number);
  if (writeFd_ < 0 || ::write(writeFd_, &byte, 1) != 1) return number;
  handed_ = number;
  handedAt_ = now;
  open_ = true;
  return 0;
}

int CloseRequestDesk::Take() {
  const std::lock_guard<std::mutex> lock(lock_);
  return TakeFromPipe();
}

int CloseRequestDesk::TakeFromPipe() {
  if (readFd_ < 0) return 0;
  char byte = 0;
  for (;;) {
    if (::read(readFd_, &byte, 1) == 1) return static_cast<unsigned char>(byte);
    if (errno != EINTR) return 0;
  }
}

void CloseRequestDesk::Answer(CloseAnswer answer) {
  const std::lock_guard<std::mutex> lock(lock_);
  if (answer == CloseAnswer::kClosing) {
    // An open request stays open: the program is on its way out, and a later signal finds it stuck.
    refused_ = false;
    return;
  }
  if (!open_) return;
  open_ = false;
  refused_ = true;
}

void CloseRequestDesk::EndRefusal() {
  const std::lock_guard<std::mutex> lock(lock_);
  refused_ = false;
}

bool CloseRequestDesk::Refused() const {
  const std::lock_guard<std::mutex> lock(lock_);
  return refused_;
}

}  // namespace platform
