// The pair probe, its poll on the recognition page and the hardware variant query, against
// simulated interfaces on a real main window.
#include <gtest/gtest.h>

#include "app/MainWindowFixture.h"
#include "headset/RecognitionRig.h"
#include "headset/hid/HidPairProbe.h"
#include "SimHidHeadset.h"
#include "io/HidChannel.h"
#include "pages/recognition/RecognitionEngine.h"

namespace {

using sim::SimHidHeadset;

class HidPairProbeTest : public testing_app::MainWindowTest {
 protected:
  recogtest::Rig rig;
};

TEST_F(HidPairProbeTest, OneInterfaceAloneIsNoPairButStaysOpen) {
  SimHidHeadset one;
  one.version = {2, 3, 9, 4, 5};
  one.AttachTo(rig.hid, 0x5345);
  app::CUpdaterDlg& w = StartWithEveryPage();
  EXPECT_FALSE(w.m_dlgDeviceRecognition.ProbeHidPair(1, 0, 0));
  EXPECT_TRUE(w.m_hHidDevice);
  EXPECT_FALSE(w.m_hHidDeviceSecond);
  // The reply's 2, 3, 9, 4, 5 is kept as 2, 3, 2, 9, 4: the first two stay in place, a 2 stands
  // third, 9 and 4 follow it, and the last value is dropped. The default version of a module in
  // DFU mode has the same 2 in third place.
  EXPECT_EQ(w.m_deviceSettings.m_anHidVersion1, (std::array<int, 5>{2, 3, 2, 9, 4}));
  EXPECT_EQ(w.m_deviceSettings.m_nVersionMinor, 3);
  EXPECT_EQ(one.Count(io::HID_CMD_MODULE_NORMAL, 0), 1);
}

TEST_F(HidPairProbeTest, AModuleInDfuModeCompletesThePairWithTheDefaultVersion) {
  SimHidHeadset one;
  SimHidHeadset dfu;
  rig.hid.Add(io::HID_VENDOR_ID, 0x4210);
  one.AttachTo(rig.hid, 0x5345);
  dfu.AttachTo(rig.hid, 0xD340);
  app::CUpdaterDlg& w = StartWithEveryPage();
  EXPECT_TRUE(w.m_dlgDeviceRecognition.ProbeHidPair(1, 0, 0));
  EXPECT_TRUE(w.m_hHidDevice && w.m_hHidDeviceSecond);
  EXPECT_EQ(w.m_deviceSettings.m_anHidVersion2, (std::array<int, 5>{1, 0, 2, 0, 0}));
  EXPECT_TRUE(dfu.log.empty()) << "a module in DFU mode is not asked";
}

TEST_F(HidPairProbeTest, PollReArmsUntilThePairIsThereAndLeavesNoHandleOpen) {
  SimHidHeadset one;
  one.AttachTo(rig.hid, 0x5345);
  app::CUpdaterDlg& w = StartWithEveryPage();
  auto& page = w.m_dlgDeviceRecognition;
  page.m_nHidPollTimer = pages::recognition::kHidPairPollTimer;
  // The timer and its id are set together because the end of the poll is checked on both: the
  // timer disarmed and the id back at 0.
  page.SetTimer(pages::recognition::kHidPairPollTimer, 500);

  ASSERT_TRUE(page.FireTimer(pages::recognition::kHidPairPollTimer));
  EXPECT_EQ(page.TimerInterval(pages::recognition::kHidPairPollTimer), 500u);
  EXPECT_EQ(page.m_nHidPollTimer, pages::recognition::kHidPairPollTimer);
  // A direct probe keeps a lone interface open, as the first test shows. The poll has to close it
  // again, so each tick starts with no handle open.
  EXPECT_FALSE(w.m_hHidDevice);

  SimHidHeadset two;
  two.version = {3, 1, 0, 0, 0};
  two.AttachTo(rig.hid, 0x5346);
  ASSERT_TRUE(page.FireTimer(pages::recognition::kHidPairPollTimer));
  EXPECT_FALSE(page.IsTimerArmed(pages::recognition::kHidPairPollTimer));
  EXPECT_EQ(page.m_nHidPollTimer, 0u);
  EXPECT_FALSE(w.m_hHidDevice || w.m_hHidDeviceSecond);
  EXPECT_EQ(w.m_deviceSettings.m_anHidVersion2[0], 3) << "the versions the probe read stay";
}

TEST_F(HidPairProbeTest, VariantIsAskedTwiceThenGivesUp) {
  int asked = 0;
  // The first answer carries status 2 and the second the OK status, so the query has to ask again
  // and take its value from the second reply.
  rig.hid.Add(io::HID_VENDOR_ID, 0x4210, 0xFF00, 1, [&asked](const std::vector<uint8_t>&) {
    std::vector<uint8_t> reply(io::HID_REPORT_IN_SIZE, 0);
    reply[0] = io::HID_REPORT_ID;
    reply[io::HID_REPLY_STATUS] = ++asked == 1 ? 2 : io::HID_STATUS_OK;
    reply[4] = 1;
    reply[5] = 0x00;
    // Bytes 5 and 6 are 0x00 and 0x1B; 0x1B is the 27 expected below.
    reply[6] = 0x1B;
    return reply;
  });
  auto device = io::OpenHidDevice(0x4210);
  EXPECT_EQ(headset::hid::QueryHardwareVariant(device.get()), 27);
  EXPECT_EQ(asked, 2);
  // A null device gives 0 instead of a variant.
  EXPECT_EQ(headset::hid::QueryHardwareVariant(nullptr), 0);
}

}  // namespace
