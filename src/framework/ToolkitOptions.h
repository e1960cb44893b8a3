#pragma once
// The command-line options the toolkit takes for itself (-platform NAME, -style=NAME, -reverse, ...),
// so that a program can tell its own and the toolkit's from a mistyped one before any display opens,
// and tell whether the command line chooses where windows show.
#include <string>

namespace fw {

// How many arguments from argv[at] on form one of the toolkit's options, written with one dash or
// two as the toolkit takes them: 1 or 2 (an option and its value); 0 when argv[at] is none of them.
// An option whose value is missing at the end of the line counts alone, as the toolkit leaves it.
int ToolkitOptionLength(int argc, const char* const* argv, int at);

// The options that choose the platform or display windows show on (-platform NAME, -display NAME),
// read as the toolkit reads the line, as typed ("-display :1"), space-separated; empty when there
// are none.
std::string ToolkitDisplayChoice(int argc, const char* const* argv);

}  // namespace fw
