#pragma once
// The toolkit picture inside a Bitmap, for the framework's .cpp files.
#include "framework/Bitmap.h"

class QImage;

namespace fw::detail {

class SharedRowPicture;

// The picture of `bitmap`; an empty picture for a null bitmap. A picture built into the program is
// made whole by the first call for it (and kept with it): drawing it needs only BuiltInPictureOf.
const QImage& ImageOf(const Bitmap& bitmap);
// The picture built into the program that `bitmap` is; nullptr for any other picture.
const SharedRowPicture* BuiltInPictureOf(const Bitmap& bitmap);
// Whether the two show the same pixels because they are copies of one picture (or both null).
bool SamePixels(const Bitmap& a, const Bitmap& b);
Bitmap BitmapFromImage(const QImage& image);
// The same picture drawn at twice the size for screens with a device pixel ratio of 2 (the
// resource "<id>@2x.png"), decoded on the first call, or nullptr when there is none or the picture
// was changed since.
const QImage* FineImageOf(const Bitmap& bitmap);
// `image` (the picture of non-null `bitmap` or its copy at twice the size) with every pixel of
// colour `key` transparent: made at the first call for that key, then kept with the picture.
const QImage& WithoutKey(const Bitmap& bitmap, const QImage& image, Colour key);
// Drops the resource pictures Bitmap::Load keeps, so that the next Load of each decodes it again;
// pictures already handed out keep theirs.
void ForgetKeptPictures();

}  // namespace fw::detail
