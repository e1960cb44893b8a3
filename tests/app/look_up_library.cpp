// Preloaded into the program by the test of its close after the check for a newer version: the
// name look-ups of hosts under .hangs.invalid fail at once, as on a machine offline, or hang when
// LOOK_UPS is "hang" (for a minute at most, so that a fault shows as a failure rather than a stuck
// run). The first of them writes the id of its thread to the file named by LOOK_UP_MARK, so that
// the test sees the look-up begin and, once that thread is gone, end. Other names are the
// system's to look up.
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Written under a name of its own and renamed, so that the test never reads half of it.
void MarkOnce() {
  static std::atomic<bool> marked{false};
  const char* mark = std::getenv("LOOK_UP_MARK");
  if (!mark || !*mark || marked.exchange(true)) return;
  const std::string writing = std::string(mark) + ".writing";
  const int fd = open(writing.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string thread = std::to_string(gettid()) + "\n";
  const bool written = write(fd, thread.data(), thread.size()) == static_cast<ssize_t>(thread.size());
  close(fd);
  if (written) rename(writing.c_str(), mark);
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                           addrinfo** result) noexcept {
  using System = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
  const std::string_view host = node ? node : "";
  if (!host.ends_with(".hangs.invalid")) {
    static const auto system = reinterpret_cast<System>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return system(node, service, hints, result);
  }
  MarkOnce();
  const char* lookUps = std::getenv("LOOK_UPS");
  if (lookUps && std::string_view(lookUps) == "hang") std::this_thread::sleep_for(std::chrono::minutes(1));
  return EAI_AGAIN;
}
