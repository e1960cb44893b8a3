#pragma once
// A shared library opened when a run first needs it rather than by the loader at start-up: its
// loading, and the symbol look-ups every other library's relocations make through it, then cost
// nothing in runs that never get that far. Calls are bound one by one, under their own names.
#include <dlfcn.h>
#include <errno.h>

#include <cstdio>
#include <string>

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

}  // namespace platform
