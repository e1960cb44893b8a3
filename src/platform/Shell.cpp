#include "platform/Shell.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/ProcessSignals.h"

extern char** environ;

namespace platform {

namespace {

class XdgShell : public Shell {
 public:
  bool Open(const std::string& target) override {
    if (target.empty()) return false;
    // Without a desktop the opener runs the browser itself until it is closed, and it is called on
    // the window's thread: a short-lived shell hands it to setsid, which starts it in a session of
    // its own and returns at once, so we wait only for that shell, which says whether the opener
    // exists. Not a background job of the shell, which would start with SIGINT and SIGQUIT
    // ignored, and so would the browser; its own session keeps it from the terminal's signals
    // meant for us.
    std::string shell = "/bin/sh";
    std::string option = "-c";
    std::string script =
        "command -v xdg-open >/dev/null 2>&1 || exit 127; "
        "exec setsid -f xdg-open \"$1\" </dev/null >/dev/null 2>&1";
    std::string name = "sh";
    char* argv[] = {shell.data(), option.data(), script.data(), name.data(), const_cast<char*>(target.c_str()),
                    nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, GiveChildDefaultSignals(attributes));
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, shell.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
};

}  // namespace

Shell& Shell::Real() {
  static XdgShell shell;
  return shell;
}

}  // namespace platform
