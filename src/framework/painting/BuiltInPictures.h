#pragma once
// The pictures every start shows (the window's background, page 1's picture) are built into the
// program as their pixels with equal rows kept once (SharedRowPicture), in the format windows are
// drawn in (tools/picture_pixels.cpp makes them from the PNGs at build time): showing one decodes
// nothing and allocates nothing, and the program's file holds a quarter of their pixels.
#include <cstddef>

namespace fw::detail {

class SharedRowPicture;

// One picture's bytes, in the layout SharedRowPicture::Over reads.
struct BuiltInPixels {
  int id;
  const unsigned char* begin;
  const unsigned char* end;
};
extern const BuiltInPixels kBuiltInPixels[];
extern const size_t kBuiltInPixelsCount;

// Resource picture `id` over the program's own bytes, there for the rest of the process; nullptr
// when it is not built in.
const SharedRowPicture* BuiltInPicture(int id);

}  // namespace fw::detail
