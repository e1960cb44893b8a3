#pragma once
// The pictures every start shows (the window's background, page 1's picture) are built into the
// program as their pixels, in the format windows are drawn in (tools/picture_pixels.cpp makes them
// from the PNGs at build time): showing one decodes nothing and copies nothing, and its pages come
// from the program's file as they are drawn instead of being allocated and filled.
#include <cstddef>

class QImage;

namespace fw::detail {

// One picture's bytes: width and height as 32-bit numbers, then its rows of 32-bit pixels
// (QImage::Format_RGB32), all in the machine's byte order.
struct BuiltInPixels {
  int id;
  const unsigned char* begin;
  const unsigned char* end;
};
extern const BuiltInPixels kBuiltInPixels[];
extern const size_t kBuiltInPixelsCount;

// Resource picture `id` over the program's own bytes (read-only: a change makes a copy); null
// when it is not built in.
QImage BuiltInPicture(int id);
// The picture those bytes hold, over them; null when they are not a whole picture.
QImage PictureOverPixels(const unsigned char* begin, const unsigned char* end);

}  // namespace fw::detail
