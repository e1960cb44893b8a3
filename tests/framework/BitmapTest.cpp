#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QIcon>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/CustomWindow.h"
#include "framework/Dialog.h"
#include "framework/DialogTemplate.h"
#include "framework/Static.h"
#include "framework/TestSeams.h"
#include "framework/painting/BitmapAccess.h"
#include "framework/painting/BuiltInPictures.h"
#include "framework/painting/PngDecoder.h"
#include "framework/painting/QtDeviceContext.h"
#include "framework/toolkit/Convert.h"

namespace {

// The pictures of tests/framework/bitmaps: 4 x 3 red, and their copies at twice the size blue
// (green where the copy has the wrong size).
constexpr int kFittingCopy = 90001;
constexpr int kCopyOfWrongSize = 90002;
constexpr int kNoCopy = 90003;
constexpr int kOnlyTheCopy = 90004;  // the plain picture is missing
constexpr fw::Size kPlainSize = {4, 3};
const fw::Colour kRed = fw::RGB(200, 0, 0);
const fw::Colour kBlue = fw::RGB(0, 0, 200);
const fw::Colour kPlaceholderGrey = fw::RGB(192, 192, 192);

const fw::DialogTemplate& PictureTemplate() {
  static const fw::DialogTemplate tmpl{
      0, {160, 80}, "Arial", 10, fw::DS_POPUP, "Picture",
      {{10, fw::ControlKind::Picture, fw::Du(0, 0, 160, 80), 0, "", 0}}};
  return tmpl;
}

// What a screen with a device pixel ratio of 2 shows of the top-left pixel of `picture`.
fw::Colour TopLeftAtRatio2(const fw::Bitmap& picture) {
  fw::Dialog dialog(PictureTemplate());
  if (!dialog.Create(nullptr)) return fw::colours::kWhite;
  dialog.Control<fw::Static>(10)->SetBitmap(picture);
  return fw::RenderAtPixelRatio(dialog, 2).GetPixel(1, 1);
}

// A copy at twice the size stands in for the picture only when it is that picture's own and fits
// exactly; otherwise a ratio-2 screen shows the plain picture scaled up. Whether there is one is
// answered without decoding it.
TEST(Bitmaps, OnlyAFittingCopyAtTwiceTheSizeIsUsed) {
  struct Case {
    const char* name;
    int id;
    bool hasCopy;
    fw::Colour atRatio2;
  };
  const Case cases[] = {
      {"fitting copy", kFittingCopy, true, kBlue},
      {"copy of the wrong size", kCopyOfWrongSize, false, kRed},
      {"no copy", kNoCopy, false, kRed},
      {"placeholder for a missing picture", kOnlyTheCopy, false, kPlaceholderGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fw::ForgetDecodedPictures();
    const fw::Bitmap asked = fw::Bitmap::Load(c.id, kPlainSize);
    const int decodes = fw::Bitmap::ResourceDecodes();
    EXPECT_EQ(asked.HasFineImage(), c.hasCopy);
    EXPECT_FALSE(asked.FineImageDecoded());
    EXPECT_EQ(fw::Bitmap::ResourceDecodes(), decodes);

    const fw::Bitmap decoded = fw::Bitmap::Load(c.id, kPlainSize);
    EXPECT_EQ(decoded.FineImage().IsNull(), !c.hasCopy);
    EXPECT_EQ(decoded.HasFineImage(), c.hasCopy) << "once decoded";
    EXPECT_EQ(TopLeftAtRatio2(fw::Bitmap::Load(c.id, kPlainSize)), c.atRatio2);
  }
}

// Pictures of the other kinds a PNG may be, three pixels across, as an opaque window shows them:
// transparency is dropped, 16-bit channels keep their high byte, and an index past the palette's
// end is black. A picture whose compressed data was damaged is not shown at all.
TEST(Bitmaps, EveryKindOfPngShowsItsOwnColours) {
  const fw::Colour green = fw::RGB(0, 160, 0);
  const fw::Colour black = fw::colours::kBlack;
  struct Case {
    const char* name;
    int id;
    int height;
    std::vector<fw::Colour> row;  // every row
  };
  const Case cases[] = {
      {"8-bit palette, one index past its end", 90005, 1, {kRed, green, black}},
      {"2-bit palette", 90006, 1, {kRed, green, kBlue}},
      {"16-bit grey with alpha", 90007, 1, {fw::colours::kWhite, black, fw::RGB(128, 128, 128)}},
      {"interlaced palette", 90008, 3, {kRed, green, kBlue}},
      {"colour with alpha", 90009, 1, {kRed, kBlue, green}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fw::Bitmap picture = fw::Bitmap::Load(c.id);
    ASSERT_FALSE(picture.IsPlaceholder());
    ASSERT_EQ(picture.GetSize(), (fw::Size{3, c.height}));
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(picture.GetPixel(x, y), c.row[static_cast<size_t>(x)]) << x << "," << y;
    }
  }
  EXPECT_TRUE(fw::Bitmap::Load(90010, {3, 1}).IsPlaceholder()) << "damaged";
}

// `bytes` decoded from a copy that ends where an unreadable page begins: a read a byte past its end
// stops the program in every build, and under AddressSanitizer with the reading line.
QImage DecodeBeforeAGuardPage(const QByteArray& bytes) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t size = static_cast<size_t>(bytes.size());
  const size_t readable = std::max(page, (size + page - 1) / page * page);
  void* mapped = mmap(nullptr, readable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    ADD_FAILURE() << "no memory for the copy";
    return {};
  }
  auto* base = static_cast<char*>(mapped);
  EXPECT_EQ(mprotect(base + readable, page, PROT_NONE), 0);
  char* copy = base + readable - size;
  std::memcpy(copy, bytes.constData(), size);
  QImage image = fw::detail::DecodePng(QByteArray::fromRawData(copy, static_cast<qsizetype>(size)));
  munmap(mapped, readable + page);
  return image;
}

// Where the chunk of type `type` begins (its length field), 0 when there is none.
qsizetype ChunkAt(const QByteArray& png, const char* type) {
  for (qsizetype at = 8; at + 8 <= png.size();) {
    const auto* p = reinterpret_cast<const unsigned char*>(png.constData() + at);
    const qsizetype length = qsizetype{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3];
    if (std::memcmp(p + 4, type, 4) == 0) return at;
    at += 12 + length;
  }
  return 0;
}

// A PNG cut short anywhere (in its signature, its header, its data, before its end chunk) or
// damaged (a checksum, a chunk's length) decodes to nothing, and the decoder never reads past the
// bytes it was given: a damaged resource must not take the program down.
TEST(Bitmaps, ACutOrDamagedPngDecodesToNothingWithoutReadingPastItsEnd) {
  for (const int id : {kNoCopy, 90005, 90008}) {
    SCOPED_TRACE(id);
    QFile file(QStringLiteral(":/bitmaps/%1.png").arg(id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    ASSERT_FALSE(DecodeBeforeAGuardPage(whole).isNull()) << "the whole picture";
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
      EXPECT_TRUE(DecodeBeforeAGuardPage(whole.first(cut)).isNull()) << "cut to " << cut << " bytes";
    }
  }

  QFile file(QStringLiteral(":/bitmaps/%1.png").arg(kNoCopy));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray whole = file.readAll();
  const qsizetype header = ChunkAt(whole, "IHDR");
  const qsizetype data = ChunkAt(whole, "IDAT");
  const qsizetype end = ChunkAt(whole, "IEND");
  ASSERT_TRUE(header && data && end);
  const auto dataLength = static_cast<unsigned char>(whole[data + 3]);
  const struct {
    const char* what;
    qsizetype at;
    unsigned char byte;
  } damages[] = {
      {"header's checksum", data - 1, static_cast<unsigned char>(whole[data - 1] ^ 0x01)},
      {"data's checksum", end - 4, static_cast<unsigned char>(whole[end - 4] ^ 0x80)},
      {"end chunk's checksum", whole.size() - 1, static_cast<unsigned char>(whole.back() ^ 0x10)},
      {"header a byte longer", header + 3, 14},
      {"data reaching past the end", data + 3, static_cast<unsigned char>(dataLength + (whole.size() - data) - 8)},
      {"data longer than any chunk may be", data, 0x80},
  };
  for (const auto& d : damages) {
    QByteArray damaged = whole;
    damaged[d.at] = static_cast<char>(d.byte);
    EXPECT_TRUE(DecodeBeforeAGuardPage(damaged).isNull()) << d.what;
  }
}

// Only the first Load of a picture in the process decodes it: every later one shares its pixels and
// its copy at twice the size, and a copy changed pixel by pixel leaves the kept picture as it was.
// A missing picture keeps nothing: each placeholder has the size asked for.
TEST(Bitmaps, APictureIsDecodedByItsFirstLoadOnly) {
  fw::ForgetDecodedPictures();
  const int before = fw::Bitmap::ResourceDecodes();
  const fw::Bitmap first = fw::Bitmap::Load(kFittingCopy);
  fw::Bitmap second = fw::Bitmap::Load(kFittingCopy);
  EXPECT_EQ(fw::Bitmap::ResourceDecodes(), before + 1);
  ASSERT_FALSE(first.FineImage().IsNull());
  EXPECT_TRUE(second.FineImageDecoded());
  EXPECT_EQ(fw::Bitmap::ResourceDecodes(), before + 2);

  second.SetPixel(0, 0, fw::colours::kBlack);
  const fw::Bitmap third = fw::Bitmap::Load(kFittingCopy);
  EXPECT_EQ(third.GetPixel(0, 0), kRed);
  EXPECT_EQ(TopLeftAtRatio2(third), kBlue);
  EXPECT_EQ(fw::Bitmap::ResourceDecodes(), before + 2);

  EXPECT_EQ(fw::Bitmap::Load(kOnlyTheCopy, {5, 6}).GetSize(), (fw::Size{5, 6}));
  EXPECT_EQ(fw::Bitmap::Load(kOnlyTheCopy, {7, 2}).GetSize(), (fw::Size{7, 2}));
}

// A picture whose pixels all differ, under windows that cover parts of it: the region it is drawn
// into is many rectangles.
struct CoveredPicture {
  explicit CoveredPicture(fw::Bitmap shown = AllDifferent(), const fw::DialogTemplate& tmpl = PictureTemplate())
      : dialog(tmpl), picture(std::move(shown)) {}

  static fw::Bitmap AllDifferent() {
    fw::Bitmap picture = fw::Bitmap::Create({200, 120}, fw::colours::kWhite);
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, fw::RGB(x, y, (x * y) & 0xFF));
    }
    return picture;
  }

  bool Create(bool covered = true) {
    if (!dialog.Create(nullptr)) return false;
    dialog.Control<fw::Static>(10)->SetBitmap(picture);
    if (!covered) return true;
    for (const fw::Rect& r : {fw::Rect{10, 5, 30, 20}, fw::Rect{50, 30, 70, 60}, fw::Rect{20, 40, 40, 45}}) {
      covers.push_back(std::make_unique<fw::CustomWindow>());
      if (!covers.back()->Create(&dialog, r, 0)) return false;
      coverRects.push_back(r);
    }
    return true;
  }

  fw::Dialog dialog;
  fw::Bitmap picture;
  std::vector<std::unique_ptr<fw::CustomWindow>> covers;
  std::vector<fw::Rect> coverRects;
};

// A dialog wider and taller than the window's background, which its picture control shows whole.
const fw::DialogTemplate& LargePictureTemplate() {
  static const fw::DialogTemplate tmpl{
      0, {600, 400}, "Arial", 10, fw::DS_POPUP, "Picture",
      {{10, fw::ControlKind::Picture, fw::Du(0, 0, 600, 400), 0, "", 0}}};
  return tmpl;
}

// The pictures built into the program show exactly what their PNGs decode to, their Load decodes
// nothing, and the program's file holds each of their different rows once, beside the table of
// which one each row shows.
TEST(Bitmaps, APictureBuiltIntoTheProgramIsItsPngAsDecoded) {
  ASSERT_GT(fw::detail::kBuiltInPixelsCount, 0u);
  for (size_t i = 0; i < fw::detail::kBuiltInPixelsCount; ++i) {
    const fw::detail::BuiltInPixels& built = fw::detail::kBuiltInPixels[i];
    SCOPED_TRACE(built.id);
    fw::ForgetDecodedPictures();
    const int before = fw::Bitmap::ResourceDecodes();
    const fw::Bitmap picture = fw::Bitmap::Load(built.id);
    EXPECT_EQ(fw::Bitmap::ResourceDecodes(), before);
    ASSERT_NE(fw::detail::BuiltInPictureOf(picture), nullptr);
    QFile png(QStringLiteral(":/bitmaps/%1.png").arg(built.id));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QImage decoded = fw::detail::DecodePng(png.readAll());
    EXPECT_TRUE(fw::detail::ImageOf(picture) == decoded);
    const qsizetype rowBytes = 4 * qsizetype{decoded.width()};
    std::set<QByteArray> rows;
    for (int y = 0; y < decoded.height(); ++y) {
      rows.emplace(reinterpret_cast<const char*>(decoded.constScanLine(y)), rowBytes);
    }
    EXPECT_EQ(built.end - built.begin, 4 * (3 + decoded.height()) + static_cast<qsizetype>(rows.size()) * rowBytes);
  }
}

// What `window` shows, grabbed as the screenshots are.
QImage Grabbed(const fw::Window& window) {
  return fw::detail::ImageOf(fw::Bitmap::FromWindow(window, window.GetClientRect()));
}

// Drawn from its kept rows, a built-in picture shows what the same pixels drawn as one picture show:
// whole and under covering windows, copied into the picture a window is rendered into and drawn
// through the painter into the one a grab makes; on a screen that shows it at twice its size, its
// finer copy shows instead.
TEST(Bitmaps, ABuiltInPictureShowsAsThePictureItIs) {
  const fw::Bitmap builtIn = fw::Bitmap::Load(fw::detail::kBuiltInPixels[0].id);
  ASSERT_NE(fw::detail::BuiltInPictureOf(builtIn), nullptr);
  const fw::Bitmap asDecoded = fw::detail::BitmapFromImage(fw::detail::ImageOf(builtIn).copy());
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "under covers" : "whole");
    CoveredPicture drawn(builtIn, LargePictureTemplate());
    CoveredPicture expected(asDecoded, LargePictureTemplate());
    ASSERT_TRUE(drawn.Create(covered) && expected.Create(covered));
    const QImage rendered = fw::detail::ImageOf(fw::RenderAtPixelRatio(drawn.dialog, 1));
    ASSERT_GE(rendered.width(), builtIn.Width());
    ASSERT_GE(rendered.height(), builtIn.Height());
    EXPECT_TRUE(rendered == fw::detail::ImageOf(fw::RenderAtPixelRatio(expected.dialog, 1)));
    EXPECT_TRUE(Grabbed(drawn.dialog) == Grabbed(expected.dialog));
    if (!covered) {
      // At twice the size its finer copy shows, pixel for pixel.
      const QImage* fine = fw::detail::FineImageOf(builtIn);
      ASSERT_NE(fine, nullptr);
      const QImage twice = fw::detail::ImageOf(fw::RenderAtPixelRatio(drawn.dialog, 2));
      EXPECT_TRUE(twice.copy(QRect(QPoint(0, 0), fine->size())) == fine->convertToFormat(twice.format()))
          << "at twice the size";
    }
  }
}

// A built-in picture reads and changes as any other: a change to a copy of it stays in that copy.
TEST(Bitmaps, ABuiltInPictureReadsAndChangesAsAnyOther) {
  const int id = fw::detail::kBuiltInPixels[0].id;
  fw::ForgetDecodedPictures();
  const fw::Bitmap kept = fw::Bitmap::Load(id);
  QFile png(QStringLiteral(":/bitmaps/%1.png").arg(id));
  ASSERT_TRUE(png.open(QIODevice::ReadOnly));
  const QImage decoded = fw::detail::DecodePng(png.readAll());
  const fw::Point far = {decoded.width() - 1, decoded.height() - 1};
  EXPECT_EQ(kept.GetSize(), (fw::Size{decoded.width(), decoded.height()}));
  EXPECT_EQ(kept.GetPixel(far.x, far.y), fw::detail::FromQt(QColor(decoded.pixel(far.x, far.y))));
  EXPECT_TRUE(fw::detail::ImageOf(kept.Copy({1, 2, 40, 30})) == decoded.copy(1, 2, 39, 28));

  fw::Bitmap changed = fw::Bitmap::Load(id);
  const fw::Colour before = changed.GetPixel(far.x, far.y);
  const fw::Colour after = before == fw::colours::kBlack ? fw::colours::kWhite : fw::colours::kBlack;
  changed.SetPixel(far.x, far.y, after);
  EXPECT_EQ(changed.GetPixel(far.x, far.y), after);
  EXPECT_EQ(fw::detail::BuiltInPictureOf(changed), nullptr);
  EXPECT_EQ(fw::Bitmap::Load(id).GetPixel(far.x, far.y), before);
  EXPECT_EQ(kept.GetPixel(far.x, far.y), before);
}

// Drawn stretched, a built-in picture is scaled as the same pixels drawn as one picture are, not
// copied from its rows at its own size.
TEST(Bitmaps, ABuiltInPictureDrawnStretchedShowsAsThePictureItIs) {
  const fw::Bitmap builtIn = fw::Bitmap::Load(fw::detail::kBuiltInPixels[0].id);
  ASSERT_NE(fw::detail::BuiltInPictureOf(builtIn), nullptr);
  const fw::Bitmap asDecoded = fw::detail::BitmapFromImage(fw::detail::ImageOf(builtIn).copy());
  const auto drawn = [&](const fw::Bitmap& picture, const fw::Rect& dest) {
    QImage target(builtIn.Width() + 20, builtIn.Height() + 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
      fw::detail::QtDeviceContext dc(&target, fw::Font("Arial", -13));
      dc.StretchBitmap(picture, dest);
    }
    return target;
  };
  for (const fw::Rect& dest : {fw::Rect::FromXYWH(3, 4, builtIn.Width() / 2, builtIn.Height() / 3),
                               fw::Rect::FromXYWH(3, 4, builtIn.Width() + 10, builtIn.Height() + 5)}) {
    SCOPED_TRACE(std::to_string(dest.Width()) + "x" + std::to_string(dest.Height()));
    EXPECT_TRUE(drawn(builtIn, dest) == drawn(asDecoded, dest));
  }
}

// Only copies of one picture count as the same, which a picture control takes for no repaint: a
// built-in picture is not another built-in one, nor its own pixels decoded apart.
TEST(Bitmaps, OnlyCopiesOfOnePictureShowTheSamePixels) {
  ASSERT_GE(fw::detail::kBuiltInPixelsCount, 2u);
  const fw::Bitmap first = fw::Bitmap::Load(fw::detail::kBuiltInPixels[0].id);
  const fw::Bitmap second = fw::Bitmap::Load(fw::detail::kBuiltInPixels[1].id);
  const fw::Bitmap made = fw::Bitmap::Create({4, 3}, kRed);
  const struct {
    const char* what;
    fw::Bitmap a, b;
    bool same;
  } cases[] = {
      {"a built-in picture loaded again", first, fw::Bitmap::Load(fw::detail::kBuiltInPixels[0].id), true},
      {"another built-in picture", first, second, false},
      {"its pixels decoded apart", first, fw::detail::BitmapFromImage(fw::detail::ImageOf(first).copy()), false},
      {"a made picture and its copy", made, fw::Bitmap(made), true},
      {"a made picture and one made alike", made, fw::Bitmap::Create({4, 3}, kRed), false},
      {"two null pictures", fw::Bitmap(), fw::Bitmap(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fw::detail::SamePixels(c.a, c.b), c.same);
    EXPECT_EQ(fw::detail::SamePixels(c.b, c.a), c.same);
  }
}

// The offscreen platform shows no window icon, so the icon's picture is not decoded there; a
// platform that asks for the icon gets the plain picture at its own size and the copy drawn at
// twice the size for twice that.
TEST(Bitmaps, AWindowIconIsDecodedOnlyWhenThePlatformAsksForIt) {
  fw::ForgetDecodedPictures();
  fw::Dialog dialog(PictureTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  const int before = fw::Bitmap::ResourceDecodes();
  dialog.SetIcon(kFittingCopy);
  dialog.ShowWindow(true);
  fw::Application::ProcessPendingMessages();
  EXPECT_EQ(dialog.GetIconId(), kFittingCopy);
  EXPECT_EQ(fw::Bitmap::ResourceDecodes(), before);

  QWidget* window = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->windowTitle() == "Picture") window = top;
  }
  ASSERT_NE(window, nullptr);
  const QIcon icon = window->windowIcon();
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(4, 3)});
  EXPECT_EQ(icon.pixmap(QSize(4, 3)).toImage().pixel(0, 0), qRgb(200, 0, 0));
  EXPECT_EQ(fw::Bitmap::ResourceDecodes(), before + 1);
  EXPECT_EQ(icon.pixmap(QSize(8, 6)).toImage().pixel(0, 0), qRgb(0, 0, 200));
  EXPECT_EQ(fw::Bitmap::ResourceDecodes(), before + 2);
}

TEST(Bitmaps, APictureChangedPixelByPixelDropsItsCopyAtTwiceTheSize) {
  fw::Bitmap changed = fw::Bitmap::Load(kFittingCopy);
  const fw::Bitmap before = changed;
  ASSERT_FALSE(changed.FineImage().IsNull());
  changed.SetPixel(0, 0, fw::colours::kBlack);
  EXPECT_FALSE(changed.HasFineImage());
  EXPECT_TRUE(changed.FineImage().IsNull());
  EXPECT_EQ(TopLeftAtRatio2(changed), fw::colours::kBlack) << "the changed picture, not the copy of the old one";
  EXPECT_TRUE(before.HasFineImage()) << "a copy taken before the change is still the old picture";
  EXPECT_EQ(TopLeftAtRatio2(before), kBlue);
}

// A picture pasted over another puts each of its pixels where SetPixel one by one would: offset,
// clipped at every edge, the rest untouched; the copy at twice the size no longer stands in.
TEST(Bitmaps, APicturePastedOverAnotherShowsItsPixelsWhereItLies) {
  fw::Bitmap from = fw::Bitmap::Create({5, 4}, kBlue);
  for (int y = 0; y < from.Height(); ++y) {
    for (int x = 0; x < from.Width(); ++x) from.SetPixel(x, y, fw::RGB(x * 40, y * 60, 7));
  }
  for (const fw::Point at : {fw::Point{0, 0}, fw::Point{1, 1}, fw::Point{-2, -1}, fw::Point{2, 1}, fw::Point{9, 9}}) {
    fw::Bitmap pasted = fw::Bitmap::Load(kFittingCopy);
    fw::Bitmap expected = pasted;
    pasted.Paste(from, at);
    for (int y = 0; y < from.Height(); ++y) {
      for (int x = 0; x < from.Width(); ++x) expected.SetPixel(at.x + x, at.y + y, from.GetPixel(x, y));
    }
    EXPECT_EQ(pasted.GetSize(), kPlainSize);
    EXPECT_TRUE(fw::detail::ImageOf(pasted) == fw::detail::ImageOf(expected)) << "at " << at.x << ", " << at.y;
    EXPECT_FALSE(pasted.HasFineImage());
  }
}

// Draws its picture with a colour key over green.
class KeyedPicture : public fw::Static {
 public:
  fw::Bitmap picture;
  fw::Colour key;

  void OnPaint(fw::DeviceContext& dc) override {
    dc.FillSolidRect(GetClientRect(), fw::RGB(0, 160, 0));
    dc.DrawTransparent(picture, fw::Rect::FromXYWH(0, 0, picture.Width(), picture.Height()), key);
  }
};

// A keyed picture shown in a dialog of its own, over green.
class KeyedPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    dialog.BindControl(10, keyed);
    ASSERT_TRUE(dialog.Create(nullptr));
  }
  const fw::Colour green = fw::RGB(0, 160, 0);
  KeyedPicture keyed;
  fw::Dialog dialog{PictureTemplate()};
};

// The picture with its key made transparent is made once and kept: it has to follow a change of
// the key and of the picture.
TEST_F(KeyedPictureTest, AColourKeyLetsWhatLiesUnderShowThroughAfterEveryChange) {
  keyed.picture = fw::Bitmap::Create({3, 1}, fw::colours::kWhite);
  keyed.picture.SetPixel(1, 0, kRed);

  struct Step {
    const char* name;
    fw::Colour key;
    int changedPixel;  // set to blue first; -1: none
    fw::Colour shown[3];
  };
  const Step steps[] = {
      {"white key", fw::colours::kWhite, -1, {green, kRed, green}},
      {"red key", kRed, -1, {fw::colours::kWhite, green, fw::colours::kWhite}},
      {"white key again", fw::colours::kWhite, -1, {green, kRed, green}},
      {"picture changed", fw::colours::kWhite, 2, {green, kRed, kBlue}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    keyed.key = s.key;
    if (s.changedPixel >= 0) keyed.picture.SetPixel(s.changedPixel, 0, kBlue);
    const fw::Bitmap shot = fw::RenderAtPixelRatio(dialog, 1);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(shot.GetPixel(x, 0), s.shown[x]) << x;
  }
}

// The copy with its key made transparent is kept per picture drawn: a ratio-2 screen keys the copy
// at twice the size, not the plain picture's keyed copy scaled up (which would look blurred).
TEST_F(KeyedPictureTest, APictureWithACopyAtTwiceTheSizeIsKeyedAtEachSize) {
  keyed.picture = fw::Bitmap::Load(kFittingCopy);
  // Blue is the copy's colour: keyed out there, absent from the red plain picture.
  keyed.key = kBlue;
  const struct {
    int ratio;
    fw::Colour shown;
  } steps[] = {{1, kRed}, {2, green}, {1, kRed}, {2, green}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.ratio);
    EXPECT_EQ(fw::RenderAtPixelRatio(dialog, s.ratio).GetPixel(1, 1), s.shown);
  }
}

int ThreadCount() {
  int threads = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++threads;
  return threads;
}

// Drawn one rectangle of the region at a time, the picture shows wherever nothing covers it.
TEST(Bitmaps, APictureDrawnIntoAManyRectangleRegionShowsWhereverItIsUncovered) {
  CoveredPicture scene;
  ASSERT_TRUE(scene.Create());
  const fw::Bitmap shot = fw::RenderAtPixelRatio(scene.dialog, 1);
  int wrong = 0;
  for (int y = 0; y < scene.picture.Height(); ++y) {
    for (int x = 0; x < scene.picture.Width(); ++x) {
      bool hidden = false;
      for (const fw::Rect& r : scene.coverRects) hidden = hidden || r.PtInRect({x, y});
      const fw::Colour expected = hidden ? fw::colours::kButtonFace : scene.picture.GetPixel(x, y);
      wrong += shot.GetPixel(x, y) != expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Into such a region the toolkit would hand the picture to a pool of threads it starts for that.
// Counted in a process of its own: a pool started by an earlier test would hide new threads.
TEST(Bitmaps, APictureDrawnIntoAManyRectangleRegionStartsNoThreads) {
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CoveredPicture scene;
        if (!scene.Create()) std::_Exit(10);
        const int before = ThreadCount();
        fw::RenderAtPixelRatio(scene.dialog, 1);
        std::_Exit(ThreadCount() == before ? 0 : 11);
      },
      testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
