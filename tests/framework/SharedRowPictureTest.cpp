#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "framework/painting/SharedRowPicture.h"

namespace {

using fw::detail::SharedRowPicture;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGrey = 0xFF808080u;

// A 3 x 5 picture that keeps 3 rows and shows kept rows 0, 1, 1, 2, 0: a run of equal rows, kept
// rows one under the other, and a row shown again further down. Every pixel of a kept row differs.
struct PictureBytes {
  std::vector<uint32_t> numbers = {3, 5, 3, 0, 1, 1, 2, 0};

  PictureBytes() {
    for (uint32_t row = 0; row < 3; ++row) {
      for (uint32_t x = 0; x < 3; ++x) numbers.push_back(0xFF000000u | (row + 1) << 16 | (x + 1) << 8 | 0x55u);
    }
  }
  const unsigned char* Begin() const { return reinterpret_cast<const unsigned char*>(numbers.data()); }
  const unsigned char* End() const { return Begin() + 4 * numbers.size(); }
  SharedRowPicture Picture() const { return SharedRowPicture::Over(Begin(), End()); }
  // Pixel (x, y) of the picture.
  uint32_t Pixel(int x, int y) const {
    const uint32_t keptRowOf[] = {0, 1, 1, 2, 0};
    return numbers[8 + 3 * keptRowOf[y] + static_cast<uint32_t>(x)];
  }
};

TEST(SharedRowPictures, TheirBytesMakeThePictureWithEveryRowInPlace) {
  const PictureBytes bytes;
  const SharedRowPicture picture = bytes.Picture();
  ASSERT_FALSE(picture.IsNull());
  EXPECT_EQ(picture.Size(), QSize(3, 5));
  const QImage whole = picture.Whole();
  ASSERT_EQ(whole.size(), QSize(3, 5));
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(whole.pixel(x, y), bytes.Pixel(x, y)) << x << "," << y;
  }
  // The smallest picture: one pixel, one row kept.
  PictureBytes dot;
  dot.numbers = {1, 1, 1, 0, kGrey};
  const SharedRowPicture one = dot.Picture();
  ASSERT_FALSE(one.IsNull());
  EXPECT_EQ(one.Whole().pixel(0, 0), kGrey);
}

// Bytes make a picture only when they hold a whole one, on a 4-byte boundary.
TEST(SharedRowPictures, BytesThatAreNotAWholePictureMakeNone) {
  const struct {
    const char* what;
    std::function<void(std::vector<uint32_t>&)> change;
  } changes[] = {
      {"no width", [](auto& n) { n[0] = 0; }},
      {"no height", [](auto& n) { n[1] = 0; }},
      {"wider than any picture", [](auto& n) { n[0] = 32768; }},
      {"taller than any picture", [](auto& n) { n[1] = 32768; }},
      {"sides far beyond its bytes", [](auto& n) { n[0] = n[1] = 32767; }},
      {"no kept rows", [](auto& n) { n[2] = 0; }},
      {"more kept rows than rows", [](auto& n) { n[2] = 6; }},
      {"a row showing a kept row past the last", [](auto& n) { n[6] = 3; }},
      {"a pixel short", [](auto& n) { n.pop_back(); }},
      {"a pixel more", [](auto& n) { n.push_back(kBlack); }},
      {"only its header", [](auto& n) { n.resize(3); }},
  };
  for (const auto& c : changes) {
    PictureBytes bytes;
    c.change(bytes.numbers);
    EXPECT_TRUE(bytes.Picture().IsNull()) << c.what;
  }

  const PictureBytes bytes;
  const struct {
    const char* what;
    size_t begin, end;
  } cuts[] = {{"shorter than its header", 0, 8}, {"a byte short", 0, 4 * bytes.numbers.size() - 1}};
  for (const auto& c : cuts) {
    EXPECT_TRUE(SharedRowPicture::Over(bytes.Begin() + c.begin, bytes.Begin() + c.end).IsNull()) << c.what;
  }
  EXPECT_TRUE(SharedRowPicture::Over(bytes.End(), bytes.Begin()).IsNull()) << "an end before the start";
  EXPECT_TRUE(SharedRowPicture::Over(nullptr, nullptr).IsNull()) << "no bytes";
  std::vector<unsigned char> shifted(4 * bytes.numbers.size() + 1);
  std::memcpy(shifted.data() + 1, bytes.Begin(), 4 * bytes.numbers.size());
  EXPECT_TRUE(SharedRowPicture::Over(shifted.data() + 1, shifted.data() + shifted.size()).IsNull())
      << "rows a byte off";
}

// Copied into a picture and drawn through a painter alike, what falls inside the rectangle asked
// for shows as the whole picture drawn there shows it, and nothing else is touched: cut through a
// run and between kept rows, at the target's edges and past them.
TEST(SharedRowPictures, WhatFallsInsideTheRectangleShowsAsTheWholePicture) {
  const PictureBytes bytes;
  const SharedRowPicture picture = bytes.Picture();
  ASSERT_FALSE(picture.IsNull());
  const struct {
    const char* what;
    QPoint at;
    QRect within;
  } cases[] = {
      {"whole", {2, 1}, {0, 0, 8, 7}},
      {"from the middle of the run on", {0, 0}, {1, 2, 2, 3}},
      {"one row between kept rows", {0, 0}, {0, 3, 3, 1}},
      {"cut at the left and the top", {-1, -2}, {0, 0, 8, 7}},
      {"past the bottom right corner", {6, 4}, {0, 0, 20, 20}},
      {"beside it", {0, 0}, {4, 0, 3, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QImage expected(8, 7, QImage::Format_RGB32);
    expected.fill(kGrey);
    {
      QPainter painter(&expected);
      painter.setClipRect(c.within);
      painter.drawImage(c.at, picture.Whole());
    }
    QImage copied(8, 7, QImage::Format_RGB32);
    copied.fill(kGrey);
    picture.CopyInto(copied, c.at, c.within);
    EXPECT_TRUE(copied == expected) << "copied";

    QImage drawn(8, 7, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(kGrey);
    {
      // In the painter's coordinates, shifted by one pixel each way.
      QPainter painter(&drawn);
      painter.translate(1, 1);
      picture.Draw(painter, c.at - QPoint(1, 1), c.within.translated(-1, -1));
    }
    EXPECT_TRUE(drawn.convertToFormat(QImage::Format_RGB32) == expected) << "drawn";
  }
  // Only a picture of 32-bit pixels takes them as they are; any other is left to a painter.
  QImage whole(8, 7, QImage::Format_RGB32);
  whole.fill(kGrey);
  picture.CopyInto(whole, {0, 0}, whole.rect());
  for (const auto& [format, takes] :
       {std::pair{QImage::Format_ARGB32, true}, std::pair{QImage::Format_ARGB32_Premultiplied, true},
        std::pair{QImage::Format_RGB16, false}, std::pair{QImage::Format_RGB888, false}}) {
    SCOPED_TRACE(format);
    QImage target(8, 7, format);
    target.fill(QColor::fromRgb(kGrey));
    const QImage before = target.copy();
    picture.CopyInto(target, {0, 0}, target.rect());
    EXPECT_TRUE(takes ? target.convertToFormat(QImage::Format_RGB32) == whole : target == before);
  }
}

}  // namespace
