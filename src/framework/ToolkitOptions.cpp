#include "framework/ToolkitOptions.h"

#include <string_view>

namespace fw {

namespace {

enum class Value {
  kNone,
  kNext,          // the next argument: "-platform NAME"
  kNextOrJoined,  // also in the same one: "-style=NAME"
};

struct ToolkitOption {
  std::string_view name;
  Value value;
  bool choosesDisplay = false;  // which platform or display windows show on
};

// What the toolkit's application object and its X11 platform take out of the command line.
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", Value::kNext, true},
    {"display", Value::kNext, true},
    {"platformpluginpath", Value::kNext},
    {"platformtheme", Value::kNext},
    {"plugin", Value::kNext},
    {"qwindowgeometry", Value::kNext},
    {"qwindowtitle", Value::kNext},
    {"qwindowicon", Value::kNext},
    {"style", Value::kNextOrJoined},
    {"stylesheet", Value::kNextOrJoined},
    {"session", Value::kNext},
    {"qmljsdebugger", Value::kNextOrJoined},
    {"geometry", Value::kNext},
    {"title", Value::kNext},
    {"icon", Value::kNext},
    {"name", Value::kNext},
    {"visual", Value::kNext},
    {"reverse", Value::kNone},
    {"testability", Value::kNone},
    {"widgetcount", Value::kNone},
    {"nograb", Value::kNone},
    {"dograb", Value::kNone},
};

// The toolkit's option at argv[at], and how many arguments it takes there.
struct Found {
  const ToolkitOption* option = nullptr;
  int length = 0;
};

Found FindAt(int argc, const char* const* argv, int at) {
  if (at < 0 || at >= argc || argv[at] == nullptr) return {};
  std::string_view name = argv[at];
  if (!name.starts_with('-')) return {};
  name.remove_prefix(name.starts_with("--") ? 2 : 1);
  const size_t equals = name.find('=');
  for (const ToolkitOption& option : kToolkitOptions) {
    if (name == option.name) return {&option, option.value != Value::kNone && at + 1 < argc ? 2 : 1};
    if (option.value == Value::kNextOrJoined && equals != std::string_view::npos &&
        name.substr(0, equals) == option.name) {
      return {&option, 1};
    }
  }
  return {};
}

}  // namespace

int ToolkitOptionLength(int argc, const char* const* argv, int at) { return FindAt(argc, argv, at).length; }

std::string ToolkitDisplayChoice(int argc, const char* const* argv) {
  std::string choice;
  for (int at = 1; at < argc; ++at) {
    const Found found = FindAt(argc, argv, at);
    if (found.length == 2 && found.option->choosesDisplay && argv[at + 1] != nullptr) {
      choice += (choice.empty() ? "" : " ") + std::string(argv[at]) + " " + argv[at + 1];
    }
    if (found.length > 1) at += found.length - 1;
  }
  return choice;
}

}  // namespace fw
