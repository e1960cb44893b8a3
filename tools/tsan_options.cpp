// The ThreadSanitizer build's own defaults, so that a test program or the demo run by hand, by
// CTest alone or by any other runner judges the same way (TSAN_OPTIONS still overrides each one).
//
// Qt and the system libraries it calls (glib, fontconfig, freetype, libdbus) are not instrumented:
// their locks are invisible (Qt's own are futexes), so what their calls into the runtime seem to
// race is noise, such as the toolkit's D-Bus thread against the window's thread. Ignoring only
// calls made from uninstrumented code keeps every access our code makes checked, including those
// made inside the toolkit's event loop.
extern "C" const char* __tsan_default_options() {
  return "halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1";
}
