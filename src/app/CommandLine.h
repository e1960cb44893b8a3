#pragma once
// What the program makes of its command line before it opens a display: --help and --version are
// answered on standard output, and an option that neither the program nor the toolkit takes ends
// it with one line on standard error; the toolkit's own options are left for the toolkit.
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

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

// Reads the command line, options in order. --help (or -h) prints `usage` and --version prints
// "PROGRAM VERSION" to `out`, status 0 (1 when `out` cannot be written); an option that neither
// `own` nor the toolkit takes, or an argument that belongs to none, gives one line naming it on
// `err` and kBadCommandLine. Nothing when the program is to run.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, std::string_view program,
                                     std::string_view usage, std::span<const OwnOption> own, std::ostream& out,
                                     std::ostream& err);

}  // namespace app
