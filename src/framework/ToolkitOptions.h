#pragma once
// The command-line options the toolkit takes for itself (-platform NAME, -style=NAME, -reverse, ...),
// so that a program can tell its own and the toolkit's from a mistyped one before any display opens.

namespace fw {

// How many arguments from argv[at] on form one of the toolkit's options, written with one dash or
// two as the toolkit takes them: 1 or 2 (an option and its value); 0 when argv[at] is none of them.
// An option whose value is missing at the end of the line counts alone, as the toolkit leaves it.
int ToolkitOptionLength(int argc, const char* const* argv, int at);

}  // namespace fw
