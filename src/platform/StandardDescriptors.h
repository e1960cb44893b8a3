#pragma once
// Descriptors 0, 1 and 2 owned by the program before it opens anything of its own.

namespace platform {

// The first call of main. A program started with standard input, output or error closed (`>&-`, as
// some launchers and scripts start programs) would otherwise hand those numbers to the first pipe,
// socket or file it opens, and the toolkit's lines on standard error would then go into that: into
// the close-request pipe, read as a close, or into the display connection. Each closed one gets
// /dev/null, opened the other way round (0 for writing, 1 and 2 for reading), so that what reads
// or writes it still fails with EBADF as on a closed descriptor, and the command line's "write
// error" for a closed output stays true.
void OwnStandardDescriptors();

}  // namespace platform
