#pragma once
// What the program makes of its command line before it opens a display: --help and --version are
// answered on standard output, and an option that neither the program nor the toolkit takes ends
// it with one line on standard error; the toolkit's own options are left for the toolkit.
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Exit status for a command line the program does not take.
inline constexpr int kBadCommandLine = 2;

// An option of the program's own besides --help and --version: `values` arguments follow it, and up
// to `optionalValues` more when they do not start with a dash.
struct OwnOption {
  std::string_view name;
  int values = 0;
  int optionalValues = 0;
};

// One line of a usage's list of options: the option as typed, and what it does (lines after the
// first indented by the caller's text alone).
struct OptionHelp {
  std::string_view option;
  std::string_view what;
};

// A usage as --help prints it: "Usage: PROGRAM [OPTION]", `about`, the options (`own`, then -h,
// --help and --version) in two columns, a word on Qt's options, then `more`.
std::string Usage(std::string_view program, std::string_view about, std::span<const OptionHelp> own,
                  std::string_view more);

// The program's usage: its options, where its settings file is kept and its manual page.
std::string ProgramUsage();

// One of the program's own options as the command line gave it, with the values that followed it.
struct GivenOption {
  std::string_view name;  // as `own` names it
  std::vector<std::string> values;
};

// What the command line asks of the program.
struct CommandLineAnswer {
  // Set when the program is to end at once with this status: --help or --version answered, or the
  // line refused.
  std::optional<int> endWith;
  // The program's own options as given, in order.
  std::vector<GivenOption> given;

  // The option `name` as last given; null when it was not.
  const GivenOption* Given(std::string_view name) const;
};

// Reads the command line, options in any order. --help (or -h) prints `usage` and --version prints
// "PROGRAM VERSION" to `out`, status 0; when `out` cannot be written, "PROGRAM: write error: WHY"
// on `err`, status 1. An option that neither `own` nor the toolkit takes, or an argument that
// belongs to none, is refused (RefuseCommandLine). Else the options of `own` given, for the program
// to run with.
CommandLineAnswer AnswerCommandLine(int argc, const char* const* argv, std::string_view program,
                                    std::string_view usage, std::span<const OwnOption> own, std::FILE* out,
                                    std::FILE* err);

// Says "PROGRAM: WHAT; see PROGRAM --help" on `err`, for a command line the program does not take:
// kBadCommandLine.
int RefuseCommandLine(std::FILE* err, std::string_view program, std::string_view what);

}  // namespace app
