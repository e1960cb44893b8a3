// Preloaded into the framework's tests: the signal thread's sigwaitinfo returns 200 ms after it
// took its signal, as on a loaded machine that runs that thread late. What a test does between a
// signal's taking and its handling then shows.
#include <dlfcn.h>
#include <signal.h>
#include <time.h>

extern "C" int sigwaitinfo(const sigset_t* set, siginfo_t* info) {
  using Taking = int (*)(const sigset_t*, siginfo_t*);
  static const auto taking = reinterpret_cast<Taking>(dlsym(RTLD_NEXT, "sigwaitinfo"));
  const int number = taking(set, info);
  timespec late{0, 200'000'000};
  while (nanosleep(&late, &late) != 0) {
  }
  return number;
}
