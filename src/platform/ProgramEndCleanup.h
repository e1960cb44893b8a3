#pragma once
// A folder made for this run alone (a private temporary folder), removed however the program ends:
// when main returns, at an exit() (the toolkit's, when the display goes away), and when a close
// signal ends the program (EndProgramBy), which runs no destructor and no exit handler.
#include <functional>
#include <string>

namespace platform {

// Removes `folder` with everything in it at the program's end. Give only a folder this run made
// for itself (mkdtemp's) with all the run's files inside it: it is removed whatever it holds then,
// and its name, which is not given up before, is what keeps others from making it theirs. One at a
// time; a later call replaces it.
void RemoveAtProgramEnd(const std::string& folder);

// Removes the folder now, once; later calls and the program's end find nothing to do. Any thread;
// a second caller waits until the first is done, so that the program never ends halfway. From its
// start on, WriteUnlessEnding refuses every write, and a write let through before is waited for.
// The folder is emptied pass after pass, by descriptor, as something may still fill it, and
// removed by its name last; a second at most, however fast it is filled, and 16 folders deep at
// most. It stays on the folder's mount: a mount point inside is kept, not entered. Nothing is
// changed on a folder before it is known to be the run's own. What it leaves, it says once on
// standard error, and why.
void RunProgramEndCleanup();

// Runs `write` unless the program's end clean-up has begun; false when it has, and `write` did not
// run. For a write that could make the folder again (a folder made on the way to a file), which the
// clean-up could not take back once it is done. Any thread.
bool WriteUnlessEnding(const std::function<void()>& write);

// Tests only, set before the end: `hook` runs after each full pass over the run's folder, before
// its removal by name, with the pass's number from 0 (a write between two passes).
void SetAfterEachPassForTests(std::function<void(int pass)> hook);

// What main returns, when it may return: however the program ends, no library's exit handler
// (OpenSSL's clean-up, run by exit()) may run under a worker still inside that library, and once
// a transfer was left to a name look-up that hangs, one may be. Then the program ends as a close
// signal ends it: the clean-up above, its output flushed, and _Exit(status), which runs no handler.
int LeaveMain(int status);

}  // namespace platform
