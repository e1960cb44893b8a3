/*
 * Puts its own getaddrinfo in front of the system's and parks look-ups of the chosen hosts on one
 * condition variable. A test calls Hold(), starts a transfer, follows it through the counters and
 * ends the wait with Release(). The test's threads and those doing look-ups share one state, which
 * is read and written under its mutex. Before the first Hold() a chosen host fails at once.
 */
#include "HangingResolver.h"

#include <dlfcn.h>
#include <netdb.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string_view>

namespace testing_platform {

namespace {

// Never destroyed: a look-up a test left hanging may still wait on it while the program ends.
struct State {
  std::mutex mutex;
  std::condition_variable changed;
  bool holding = false;
  bool answering = false;
  int releases = 0;  // a look-up hangs until the next release
  int started = 0;
  int hanging = 0;
  std::string lastHost;
};
State& Shared() {
  static State& state = *new State;
  return state;
}

// True when the look-up is to find 127.0.0.1, false when it fails.
bool HangUntilReleased(std::string_view host) {
  State& state = Shared();
  std::unique_lock lock(state.mutex);
  ++state.started;
  if (state.holding) {
    ++state.hanging;
    state.lastHost = host;
    const int release = state.releases;
    // Waits for a changed number rather than for holding to clear: a look-up parked at release 3
    // goes on once the count is 4, even if a new Hold() has come by then.
    state.changed.wait_for(lock, std::chrono::minutes(1), [&state, release] { return state.releases != release; });
    --state.hanging;
    // Release() waits on this same condition for hanging to reach 0.
    state.changed.notify_all();
  }
  // Read after the wait, so the release that ended it decides the answer.
  return state.answering;
}

}  // namespace

// hanging and releases are not reset, since look-ups may still be parked.
void HangingResolver::Hold() {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  state.holding = true;
  state.answering = false;
  state.started = 0;
  state.lastHost.clear();
}

void HangingResolver::Release(bool answer) {
  State& state = Shared();
  std::unique_lock lock(state.mutex);
  state.holding = false;
  state.answering = answer;
  ++state.releases;
  state.changed.notify_all();
  // The wait gives up the mutex, which the woken look-ups need in order to count themselves out.
  state.changed.wait(lock, [&state] { return state.hanging == 0; });
}

int HangingResolver::Started() {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  return state.started;
}

int HangingResolver::Hanging() {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  return state.hanging;
}

std::string HangingResolver::LastHost() {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  return state.lastHost;
}

}  // namespace testing_platform

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) noexcept {
  using System = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
  // RTLD_NEXT finds the definition after this one; a plain call by name would come back here
  // without end.
  static const auto system = reinterpret_cast<System>(dlsym(RTLD_NEXT, "getaddrinfo"));
  const std::string_view host = node ? node : "";
  const std::string_view domain = testing_platform::kHangingDomain;
  // The bare domain, with nothing before it, goes to the system.
  if (host.size() > domain.size() && host.ends_with(domain)) {
    if (!testing_platform::HangUntilReleased(host)) return EAI_AGAIN;
    // A numeric address needs no name server, while the caller's service and hints still apply.
    node = "127.0.0.1";
  }
  return system(node, service, hints, result);
}
