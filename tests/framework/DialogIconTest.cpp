// The window icon. The pixmap cache's size is a test hook of the toolkit, declared only when asked
// for before its header is first read.
#define Q_TEST_QPIXMAPCACHE
#include <QPixmapCache>

#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QWidget>

#include "TestDialogs.h"
#include "framework/Bitmap.h"
#include "framework/detail/WindowImpl.h"

namespace {

// The window system gets the picture at the sizes the icon offers, and asking for them keeps
// nothing in the toolkit's pixmap cache, whose clean-up would wake an idle program half a minute
// later.
TEST(DialogIcon, TheWindowSystemGetsThePictureAndThePixmapCacheStaysEmpty) {
  fwtest::RecordingDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  QPixmapCache::clear();
  dialog.SetIcon(fw::Bitmap::Create({32, 32}, fw::RGB(10, 20, 30)));
  const QIcon icon = dialog.Impl().widget->windowIcon();
  ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
  for (const QSize size : {QSize(32, 32), QSize(16, 16), QSize(64, 64)}) {
    const QImage shown = icon.pixmap(size).toImage();
    EXPECT_EQ(shown.size(), size.boundedTo(QSize(32, 32)));
    EXPECT_EQ(QColor(shown.pixel(4, 4)), QColor(10, 20, 30));
  }
  EXPECT_EQ(QPixmapCache::totalUsed(), 0);
}

}  // namespace
