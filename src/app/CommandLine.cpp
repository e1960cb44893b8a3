/*
 * Reads an argument list from left to right and turns it into either an exit status or a list of
 * the program's own options with their values. Help, version and refusals end the reading at once,
 * so the first of them on the line decides the outcome. The toolkit's options are stepped over
 * before the program's own are looked up. Usage text is built separately and handed in by the
 * caller, and the output streams are parameters too.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "framework/ToolkitOptions.h"
#include "program/VersionText.h"

namespace app {

namespace {

// Usage lists these, but AnswerCommandLine compares the spellings itself, so a change here needs
// the same change there.
constexpr OptionHelp kEveryProgramsOptions[] = {
    {"-h, --help", "show this help and exit"},
    {"--version", "show the version and exit"},
};

// The whole argument has to equal the name: "--name=value" does not find "--name".
const OwnOption* FindOwn(std::span<const OwnOption> own, std::string_view name) {
  for (const OwnOption& option : own) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Writes `text` to `out`: 0 when written, else 1 once `err` says why, as GNU programs do.
int Print(std::FILE* out, std::FILE* err, std::string_view program, std::string_view text) {
  // Cleared so that an older error is not reported as the reason; if it is still 0 after a
  // failure, the message ends at "write error".
  errno = 0;
  // Output is buffered, so a full disk may show only at the flush, which therefore counts as part
  // of the write.
  if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0) return 0;
  const int error = errno;
  std::fprintf(err, "%s: write error%s%s\n", std::string(program).c_str(), error ? ": " : "",
               error ? std::strerror(error) : "");
  std::fflush(err);
  return 1;
}

}  // namespace

std::string Usage(std::string_view program, std::string_view about, std::span<const OptionHelp> own,
                  std::string_view more) {
  // Both lists are measured before a line is written, so the subtraction in the padding below
  // cannot wrap below zero. With no options of the caller's own the width is 10, from "-h,
  // --help", and "--version" with 9 characters gets 10 - 9 + 2 = 3 blanks.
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

const GivenOption* CommandLineAnswer::Given(std::string_view name) const {
  // Searching from the back makes the last of several repeats win. The pointer leads into `given`,
  // so it lasts only as long as this answer's vector is unchanged.
  const auto last = std::find_if(given.rbegin(), given.rend(), [name](const GivenOption& g) { return g.name == name; });
  return last == given.rend() ? nullptr : &*last;
}

int RefuseCommandLine(std::FILE* err, std::string_view program, std::string_view what) {
  // A string_view need not end in a null character, which %s relies on, hence the copies.
  const std::string name(program);
  std::fprintf(err, "%s: %s; see %s --help\n", name.c_str(), std::string(what).c_str(), name.c_str());
  std::fflush(err);
  return kBadCommandLine;
}

CommandLineAnswer AnswerCommandLine(int argc, const char* const* argv, std::string_view program,
                                    std::string_view usage, std::span<const OwnOption> own, std::FILE* out,
                                    std::FILE* err) {
  const auto text = [argv](int at) { return std::string_view(argv[at] ? argv[at] : ""); };
  CommandLineAnswer answer;
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = text(at);
    if (argument == "--help" || argument == "-h") return {Print(out, err, program, usage), {}};
    if (argument == "--version") {
      return {Print(out, err, program, std::string(program) + " " + program::VersionText() + "\n"), {}};
    }
    // The toolkit is asked first, so it wins over an option of the same name in `own`. The loop's
    // own ++at accounts for the 1 taken off the length.
    if (const int length = fw::ToolkitOptionLength(argc, argv, at); length > 0) {
      at += length - 1;
      continue;
    }
    if (const OwnOption* option = FindOwn(own, argument)) {
      // The last required value sits at index at + values, which must stay below argc: with argc 3
      // and one value, an option at 1 passes and one at 2 is refused.
      if (at + option->values >= argc) {
        return {RefuseCommandLine(err, program, "option '" + std::string(argument) + "' needs a value"), {}};
      }
      // The stored name is a view of the text behind `own`, which has to outlive the answer.
      GivenOption& given = answer.given.emplace_back(GivenOption{option->name, {}});
      // Required values are taken whatever they look like, so "--help" in this place is a value
      // and prints nothing.
      for (int value = 0; value < option->values; ++value) given.values.emplace_back(text(++at));
      for (int more = 0; more < option->optionalValues && at + 1 < argc && !text(at + 1).starts_with('-'); ++more) {
        given.values.emplace_back(text(++at));
      }
      continue;
    }
    // A lone "-" is reported as an unexpected argument, not as an option.
    const bool looksLikeOption = argument.starts_with('-') && argument.size() > 1;
    const std::string what = (looksLikeOption ? "unknown option '" : "unexpected argument '") + std::string(argument) + "'";
    return {RefuseCommandLine(err, program, what), {}};
  }
  return answer;
}

}  // namespace app
