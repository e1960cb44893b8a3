#include "framework/Font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A text measured again in the same font is not laid out again and measures the same; the same
// text in another font is laid out for that font.
TEST(MeasureText, ATextIsLaidOutOncePerFont) {
  const fw::Font font("Arial", -13);
  // A text this process has not measured yet, however often the test runs in it.
  static int run = 0;
  const std::string text = "Measured once in each font, run " + std::to_string(++run);
  const int before = fw::MeasuredTexts();
  const fw::Size first = fw::MeasureText(font, text);
  EXPECT_GT(first.cx, 0);
  EXPECT_EQ(fw::MeasureText(font, text), first);
  EXPECT_EQ(fw::MeasuredTexts(), before + 1);

  const fw::Size bold = fw::MeasureText(font.WithWeight(fw::FW_BOLD), text);
  EXPECT_GT(bold.cx, first.cx);
  EXPECT_EQ(fw::MeasureText(font, text + "!").cy, first.cy);
  EXPECT_EQ(fw::MeasuredTexts(), before + 3);
}

}  // namespace
