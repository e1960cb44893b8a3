#pragma once
// A shared library opened when a run first needs it rather than by the loader at start-up: its
// loading, and the symbol look-ups every other library's relocations make through it, then cost
// nothing in runs that never get that far. Calls are bound one by one, under their own names.
#include <dlfcn.h>

namespace platform {

class LateLibrary {
 public:
  // `soname`: the library's file name as the loader finds it ("libusb-1.0.so.0").
  explicit LateLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  // Points `call` at the library's `symbol` (nullptr when it has none).
  template <typename Call>
  void Bind(Call& call, const char* symbol) {
    call = handle_ ? reinterpret_cast<Call>(dlsym(handle_, symbol)) : nullptr;
    complete_ = complete_ && call != nullptr;
  }

  // Whether the library opened and had every call bound. One that did not is closed again; one that
  // did stays open for the rest of the run, as the calls bound to it may be made until its end.
  bool Keep() {
    if (handle_ && complete_) return true;
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
    return false;
  }

 private:
  void* handle_;
  bool complete_ = true;
};

}  // namespace platform
