// Put in front of the C library's exec functions in the program's executables, whose link exports
// them: a program that any library of ours starts (the bus library's dbus-launch, which starts a
// session bus for the display when the session has none) starts as those the program starts
// itself do (platform::GiveChildDefaultSignals), with no signal blocked and SIGPIPE and SIGXFSZ at
// their defaults. An exec keeps both, and the bus would ignore SIGTERM for the rest of the session.
// A fork handler would not do: libdbus gives its child its caller's mask back right before execv.
// Runs in forked children of a threaded process: async-signal-safe calls only.
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The signal state an exec would keep, and the defaults put in its place until the exec fails.
class DefaultSignalsForExec {
 public:
  DefaultSignalsForExec() {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, &mask_);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGPIPE, &byDefault, &brokenPipe_);
    sigaction(SIGXFSZ, &byDefault, &fileSize_);
  }
  ~DefaultSignalsForExec() {
    sigaction(SIGXFSZ, &fileSize_, nullptr);
    sigaction(SIGPIPE, &brokenPipe_, nullptr);
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
  }
  DefaultSignalsForExec(const DefaultSignalsForExec&) = delete;
  DefaultSignalsForExec& operator=(const DefaultSignalsForExec&) = delete;

 private:
  sigset_t mask_;
  struct sigaction brokenPipe_ {};
  struct sigaction fileSize_ {};
};

}  // namespace

extern "C" int execve(const char* path, char* const argv[], char* const envp[]) noexcept {
  const DefaultSignalsForExec defaults;
  return static_cast<int>(syscall(SYS_execve, path, argv, envp));
}

extern "C" int execv(const char* path, char* const argv[]) noexcept { return execve(path, argv, environ); }

extern "C" int execvp(const char* file, char* const argv[]) noexcept {
  const DefaultSignalsForExec defaults;
  // The C library's own search of PATH, which calls its internal execve.
  return execvpe(file, argv, environ);
}
