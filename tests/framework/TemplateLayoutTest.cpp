#include <gtest/gtest.h>

#include <string>

#include "framework/Dialog.h"
#include "framework/Edit.h"
#include "framework/Font.h"
#include "framework/Static.h"
#include "framework/TestSeams.h"
#include "resources/DialogTemplates.h"

namespace {

TEST(TemplateLayout, FixedBaseUnitsPlaceTheMainWindowAndItsControls) {
  fw::Dialog main(res::MainWindowTemplate());
  ASSERT_TRUE(main.Create(nullptr));
  EXPECT_EQ(main.GetClientRect(), (fw::Rect{0, 0, 728, 484}));

  struct Case {
    int id;
    fw::Rect pixels;
  };
  // Position and size are converted on their own, each rounded to the nearest pixel.
  const Case cases[] = {
      {1014, {170, 98, 725, 408}},   // 97,49,317,155: 169.75 -> 170, width 554.75 -> 555
      {1, {700, 2, 725, 28}},        // 400,1,14,13
      {1001, {0, 0, 730, 486}},      // 417 x 243 units: the background picture's size
      {1021, {201, 312, 693, 340}},  // 115,156,281,14
      {1011, {11, 412, 167, 480}},   // 6,206,89,34: 10.5 -> 11 (halves round up)
  };
  for (const Case& c : cases) {
    fw::Window* control = main.GetDlgItem(c.id);
    ASSERT_NE(control, nullptr) << c.id;
    EXPECT_EQ(control->GetWindowRect(), c.pixels) << "control " << c.id;
  }
  EXPECT_EQ(main.GetDlgItem(1)->GetWindowText(), "X");
  EXPECT_FALSE(main.GetDlgItem(1025)->IsWindowVisible());
  EXPECT_FALSE(main.GetDlgItem(1017)->IsWindowEnabled());
  EXPECT_TRUE(main.GetDlgItem(1018)->IsWindowEnabled());
}

TEST(TemplateLayout, BorderedFrameGivesItsChildrenTheInnerArea) {
  fw::Dialog main(res::MainWindowTemplate());
  ASSERT_TRUE(main.Create(nullptr));
  auto* frame = main.Control<fw::Static>(1014);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetClientRect(), (fw::Rect{0, 0, 553, 308}));
  EXPECT_EQ(frame->GetBitmap().ResourceId(), res::IDB_PAGE_FRAME);
  EXPECT_FALSE(frame->GetBitmap().IsPlaceholder());
}

// An item held back is made only when asked (its fonts loaded before, if asked), hidden, in its
// template place among its siblings (under the picture that follows it), in the dialog's font and
// with the text given to it meanwhile.
TEST(TemplateLayout, AHeldBackControlIsMadeLaterInItsTemplatePlace) {
  using K = fw::ControlKind;
  static const fw::DialogTemplate tmpl{0, {100, 60}, "Arial", 10, fw::DS_POPUP, "", {
      {10, K::Edit, fw::Du(0, 0, 60, 40), fw::CS_MULTILINE, "from the template", 0},
      {11, K::Picture, fw::Du(20, 10, 20, 10), 0, "", 0},
  }};
  fw::Dialog dialog(tmpl);
  fw::Edit held;
  EXPECT_FALSE(dialog.HoldBackControl(10)) << "not bound";
  dialog.BindControl(10, held);
  EXPECT_TRUE(dialog.HoldBackControl(10));
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_FALSE(dialog.HoldBackControl(11)) << "the dialog is made";
  EXPECT_FALSE(held.IsCreated());
  EXPECT_EQ(dialog.GetDlgItem(10), nullptr);
  EXPECT_TRUE(dialog.HasHeldBackControls());
  EXPECT_EQ(held.GetWindowText(), "from the template");
  // A text of its own for each run: a text measured before is not measured again.
  static int runs = 0;
  const std::string given = "given meanwhile " + std::to_string(++runs);
  held.SetWindowText(given);

  auto* picture = dialog.Control<fw::Static>(11);
  ASSERT_NE(picture, nullptr);
  const fw::Rect place = picture->GetWindowRect();
  picture->SetBitmap(fw::Bitmap::Load(0, place.GetSize()));  // a grey placeholder
  // Its text's fonts can be loaded in a step of their own, which makes nothing.
  const int measured = fw::MeasuredTexts();
  EXPECT_TRUE(dialog.LoadHeldBackFonts());
  EXPECT_EQ(fw::MeasuredTexts(), measured + 1);
  EXPECT_FALSE(held.IsCreated());
  EXPECT_FALSE(dialog.LoadHeldBackFonts()) << "loaded once";
  ASSERT_TRUE(dialog.CreateHeldBackControls());
  EXPECT_FALSE(dialog.HasHeldBackControls());
  EXPECT_FALSE(dialog.CreateHeldBackControls()) << "made once";
  EXPECT_EQ(dialog.GetDlgItem(10), &held);
  EXPECT_FALSE(held.IsWindowVisible());
  EXPECT_EQ(held.GetWindowText(), given);
  EXPECT_EQ(held.GetFont(), dialog.GetFont());

  dialog.ShowWindow(true);
  held.ShowWindow(true);
  const fw::Bitmap shown = fw::RenderAtPixelRatio(dialog, 1);
  const fw::Point middle = place.CenterPoint();
  EXPECT_EQ(shown.GetPixel(middle.x, middle.y), fw::RGB(192, 192, 192));
  EXPECT_EQ(shown.GetPixel(middle.x, place.bottom + 10), fw::colours::kWhite) << "the edit below it";
}

}  // namespace
