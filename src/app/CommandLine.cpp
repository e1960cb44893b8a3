#include "app/CommandLine.h"

#include <algorithm>
#include <string>

#include "framework/ToolkitOptions.h"
#include "program/VersionText.h"

namespace app {

namespace {

constexpr OptionHelp kEveryProgramsOptions[] = {
    {"-h, --help", "show this help and exit"},
    {"--version", "show the version and exit"},
};

const OwnOption* FindOwn(std::span<const OwnOption> own, std::string_view name) {
  for (const OwnOption& option : own) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

int Print(std::ostream& out, std::string_view text) {
  out << text << std::flush;
  return out ? 0 : 1;
}

}  // namespace

std::string Usage(std::string_view program, std::string_view about, std::span<const OptionHelp> own,
                  std::string_view more) {
  size_t width = 0;
  for (const std::span<const OptionHelp> options : {own, std::span<const OptionHelp>(kEveryProgramsOptions)}) {
    for (const OptionHelp& help : options) width = std::max(width, help.option.size());
  }
  std::string usage = "Usage: " + std::string(program) + " [OPTION]\n" + std::string(about) + "\n\n";
  for (const std::span<const OptionHelp> options : {own, std::span<const OptionHelp>(kEveryProgramsOptions)}) {
    for (const OptionHelp& help : options) {
      usage += "  " + std::string(help.option) + std::string(width - help.option.size() + 2, ' ');
      usage += std::string(help.what) + "\n";
    }
  }
  usage += "\nQt's own options work as in any Qt program, among them -platform NAME,\n"
           "-display DISPLAY and -style NAME.\n\n";
  return usage + std::string(more);
}

std::string ProgramUsage() {
  return Usage("corvale-manager", "Recognise, set up and update Corvale USB Bluetooth headsets in one window.", {},
               "The settings file is kept in $XDG_DATA_HOME/corvale-manager/IMG\n"
               "(~/.local/share/corvale-manager/IMG when XDG_DATA_HOME is not set), or in\n"
               "the IMG folder beside the program when the user may write there.\n"
               "\n"
               "The window starts in the locale's language (LANGUAGE, LC_ALL, LC_MESSAGES,\n"
               "LANG; English when it has not got that one). The flag at its top right or\n"
               "\"Manager Language\" in its context menu chooses another; the settings file\n"
               "keeps the language from the first close on.\n"
               "\n"
               "The manual: man corvale-manager\n");
}

std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::string_view program,
                                     std::string_view usage, std::span<const OwnOption> own, std::ostream& out,
                                     std::ostream& err) {
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at] ? argv[at] : "";
    if (argument == "--help" || argument == "-h") return Print(out, usage);
    if (argument == "--version") return Print(out, std::string(program) + " " + program::VersionText() + "\n");
    if (const int length = fw::ToolkitOptionLength(argc, argv, at); length > 0) {
      at += length - 1;
      continue;
    }
    if (const OwnOption* option = FindOwn(own, argument)) {
      if (at + option->values >= argc) {
        err << program << ": option '" << argument << "' needs a value; see " << program << " --help\n" << std::flush;
        return kBadCommandLine;
      }
      at += option->values;
      for (int more = 0; more < option->optionalValues && at + 1 < argc && argv[at + 1][0] != '-'; ++more) ++at;
      continue;
    }
    const bool looksLikeOption = argument.starts_with('-') && argument.size() > 1;
    err << program << ": " << (looksLikeOption ? "unknown option '" : "unexpected argument '") << argument
        << "'; see " << program << " --help\n"
        << std::flush;
    return kBadCommandLine;
  }
  return std::nullopt;
}

}  // namespace app
