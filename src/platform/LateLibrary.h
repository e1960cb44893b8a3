#pragma once
// A shared library opened when a run first needs it rather than by the loader at start-up: its
// loading, and the symbol look-ups every other library's relocations make through it, then cost
// nothing in runs that never get that far. Calls are bound one by one, under their own names.
#include <dlfcn.h>
#include <errno.h>

#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class LateLibrary {
 public:
  // `soname`: the library's file name as the loader finds it ("libusb-1.0.so.0").
  explicit LateLibrary(const std::string& soname)
      : soname_(soname), handle_(dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
      const char* why = dlerror();
      problem_ = why ? why : "it cannot be loaded";
    }
  }
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  // Points `call` at the library's `symbol` (nullptr when it has none).
  template <typename Call>
  void Bind(Call& call, const char* symbol) {
    call = handle_ ? reinterpret_cast<Call>(dlsym(handle_, symbol)) : nullptr;
    complete_ = complete_ && call != nullptr;
    // An older build of the library may lack a call: the first that is missing says why.
    if (handle_ && !call && problem_.empty()) problem_ = std::string("it has no ") + symbol;
  }

  // Whether the library opened and had every call bound. One that did not is closed again, and
  // standard error says why the devices it serves cannot be seen; one that did stays open for the
  // rest of the run, as the calls bound to it may be made until its end.
  bool Keep() {
    if (handle_ && complete_) return true;
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    std::fprintf(stderr, "%s: cannot use %s (%s), so no device it serves can be found\n", program_invocation_short_name,
                 soname_.c_str(), problem_.c_str());
    return false;
  }

  // Why the library cannot be used: the loader's reason, or the first call it lacks; empty when
  // nothing is wrong.
  const std::string& Problem() const { return problem_; }

 private:
  const std::string soname_;
  void* handle_;
  bool complete_ = true;
  std::string problem_;
};

// The calls of a LateLibrary, loaded at their first use and kept for the owner's life. Thread-safe.
template <typename Calls>
class LateCalls {
 public:
  explicit LateCalls(std::string soname) : soname_(std::move(soname)) {}

  // The calls; at the first use `bind(library, calls)` binds each and `setUp(calls)` readies them
  // (false: the library works, but sees nothing). nullptr when either failed.
  template <typename Bind, typename SetUp>
  const Calls* Get(Bind&& bind, SetUp&& setUp) {
    std::call_once(loaded_, [&] {
      LateLibrary library(soname_);
      Calls calls{};
      bind(library, calls);
      unusable_ = !library.Keep();
      if (!unusable_ && setUp(calls)) calls_ = calls;
    });
    return calls_ ? &*calls_ : nullptr;
  }

  // The library's name when a Get found it cannot be used (not installed, or lacking a call).
  std::string Unusable() const { return unusable_ ? soname_ : std::string(); }

 private:
  const std::string soname_;
  std::once_flag loaded_;
  std::optional<Calls> calls_;
  bool unusable_ = false;
};

}  // namespace platform
