#include "framework/ToolkitOptions.h"

#include <string_view>

namespace fw {

namespace {

// What the toolkit's application object and its X11 platform take out of the command line.
constexpr std::string_view kWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowtitle",
    "qwindowicon", "style", "stylesheet", "session", "qmljsdebugger", "display", "geometry", "title",
    "icon", "name", "visual",
};
// Of those, the ones also written as one argument, "-style=NAME".
constexpr std::string_view kJoinedValue[] = {"style", "stylesheet", "qmljsdebugger"};
constexpr std::string_view kAlone[] = {"reverse", "testability", "widgetcount", "nograb", "dograb"};

template <size_t N>
bool OneOf(std::string_view name, const std::string_view (&names)[N]) {
  for (const std::string_view candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

}  // namespace

int ToolkitOptionLength(int argc, const char* const* argv, int at) {
  if (at < 0 || at >= argc || argv[at] == nullptr) return 0;
  std::string_view name = argv[at];
  if (!name.starts_with('-')) return 0;
  name.remove_prefix(name.starts_with("--") ? 2 : 1);
  if (OneOf(name, kAlone)) return 1;
  if (OneOf(name, kWithValue)) return at + 1 < argc ? 2 : 1;
  const size_t equals = name.find('=');
  return equals != std::string_view::npos && OneOf(name.substr(0, equals), kJoinedValue) ? 1 : 0;
}

}  // namespace fw
