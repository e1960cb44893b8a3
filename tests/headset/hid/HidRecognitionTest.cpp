// The HID branch of recognition against simulated HID interfaces: identity and versions of the
// families, the defaults a silent device leaves, and the variant fix of the known batches.
#include <gtest/gtest.h>

#include "device/ModelNames.h"
#include "headset/RecognitionRig.h"
#include "headset/RecognitionStates.h"
#include "headset/hid/HidRecognition.h"
#include "SimHidHeadset.h"
#include "program/Version.h"

namespace {

using namespace headset;
using namespace headset::hid;
using sim::SimHidHeadset;

// Drives recognition against simulated headsets and compares the settings record it leaves. A test
// fills in what each headset answers, attaches it to the rig's HID bus under a product ID, then
// calls Run, which opens the interfaces for the target and hands them to the recogniser. Results
// land in the fixture's own members, where the test reads them. Attaching has to come before Run,
// because the interfaces are looked up there. Tests that loop over cases clear the bus and drop
// the open handles first, since both outlive a single case.
class HidRecognitionTest : public ::testing::Test {
 protected:
  void Run(int target, const device::CDeviceSettings* toWrite = nullptr) {
    deviceTarget = target;
    OpenHidInterfacesFor(target, first, second);
    RecognizeOverHidChannel(Slots(), {first.get(), second.get()}, toWrite);
  }

  // Ties the recogniser's outputs to the fixture's members: the slots are passed as a temporary,
  // yet recognized, usbStatus and the record show the outcome after the call.
  RecognitionSlots Slots() {
    return {deviceTarget, usbStatus, recognized, record, pageCount, pages, pageSel};
  }

  recogtest::Rig rig;
  std::unique_ptr<platform::HidDevice> first;
  std::unique_ptr<platform::HidDevice> second;
  int deviceTarget = 0;
  // A start value that matches no target used here, so a test can tell an untouched status from
  // one set to the product ID.
  int usbStatus = 0x1234;
  bool recognized = false;
  device::CDeviceSettings record;
  int pageCount = 0;
  std::array<int, 3> pages{};
  int pageSel = 0;
};

// Headset one is newer (1.6) and two is older (1.5), so the record's main version must come from
// the second interface: 1.5, secondary 2, extra 9. Both raw versions are still kept side by side.
TEST_F(HidRecognitionTest, DualInterfaceDeviceReadsBothInterfacesAndKeepsTheOlderVersion) {
  SimHidHeadset one;
  SimHidHeadset two;
  one.version = {1, 6, 0, 3, 4};
  two.version = {1, 5, 0, 2, 9};
  one.address = {0x00, 0x01, 0xEC, 0x12, 0x34, 0x56};
  two.address = {0x00, 0x01, 0xEC, 0xAB, 0xCD, 0xEF};
  two.params[io::HID_PARAM_DEVICE_NAME] = SimHidHeadset::Text("ABC");
  one.params[io::HID_PARAM_HW_VERSION] = {2, 1};
  one.AttachTo(rig.hid, 0x4310);
  two.AttachTo(rig.hid, 0x4310);

  Run(0x4310);

  EXPECT_EQ(record.m_strDeviceName, "ABC");
  EXPECT_EQ(record.m_anHidVersion1, (std::array<int, 5>{1, 6, 0, 3, 4}));
  EXPECT_EQ(record.m_anHidVersion2, (std::array<int, 5>{1, 5, 0, 2, 9}));
  EXPECT_EQ(record.m_nVersionMajor, 1);
  EXPECT_EQ(record.m_nVersionMinor, 5);
  EXPECT_EQ(record.m_nSecondaryVersion, 2);
  EXPECT_EQ(record.m_nVersionExtra, 9);
  // Only the first interface's address goes into the plain hex form; the display form joins both,
  // with the last three bytes of each in brackets.
  EXPECT_EQ(record.m_strAddressHex, "0001EC123456");
  EXPECT_EQ(record.m_strAddress, "0001EC[123456] _ 0001EC[ABCDEF]");
  EXPECT_EQ(record.m_strHardwareVersion, "   |   H/W v2.1");
  EXPECT_EQ(record.m_nHardwareMajor, 2);
  EXPECT_EQ(record.m_nHardwareMinor, 1);
  EXPECT_EQ(record.m_nProductId, 0x4310);
  // Each number in its place: as long as the program's major and minor differ, a swap shows.
  EXPECT_EQ(record.m_nManagerVersionMajor, program::kVersionMajor);
  EXPECT_EQ(record.m_nManagerVersionMinor, program::kVersionMinor);
  EXPECT_TRUE(recognized);
  EXPECT_EQ(usbStatus, 0x4310);
  EXPECT_EQ(deviceTarget, 0x4310);
  EXPECT_EQ(one.Count(io::HID_CMD_READ_PARAM, io::HID_PARAM_DEVICE_NAME), 0) << "the name comes from the second";
}

// The pair's modules answer the version in their own layout (major, minor, secondary, extra); the
// record carries the older of the two.
TEST_F(HidRecognitionTest, PairReadsBothModulesInThePairLayoutAndKeepsTheOlderVersion) {
  const struct {
    std::array<uint8_t, 5> first, second;
    std::array<int, 5> older;
  } cases[] = {
      {{1, 5, 7, 3, 0}, {1, 5, 8, 2, 0}, {1, 5, 2, 7, 3}},
      {{1, 5, 8, 2, 0}, {1, 5, 7, 3, 0}, {1, 5, 2, 7, 3}},
  };
  // The two cases swap the modules' versions, so the older one, 1.5 with secondary 7, must win
  // from either position.
  for (const auto& c : cases) {
    rig.hid.Clear();
    first.reset();
    second.reset();
    SimHidHeadset one;
    SimHidHeadset two;
    one.version = c.first;
    two.version = c.second;
    one.AttachTo(rig.hid, 0x5345);
    two.AttachTo(rig.hid, 0x5346);
    Run(0x5345);
    // Moves the reply into the record's order and puts type 2 in the third place: {1, 5, 7, 3, 0}
    // becomes {1, 5, 2, 7, 3}. The fifth byte of the reply is dropped.
    const auto pairLayout = [](const std::array<uint8_t, 5>& v) { return std::array<int, 5>{v[0], v[1], 2, v[2], v[3]}; };
    EXPECT_EQ(record.m_anHidVersion1, pairLayout(c.first));
    EXPECT_EQ(record.m_anHidVersion2, pairLayout(c.second));
    EXPECT_EQ((std::array<int, 5>{record.m_nVersionMajor, record.m_nVersionMinor, record.m_nSecondaryVersionType,
                                  record.m_nSecondaryVersion, record.m_nVersionExtra}),
              c.older);
  }
}

TEST_F(HidRecognitionTest, NameRepliesWithoutCharactersGiveTheDisplayName) {
  const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
  // In the non-empty replies the characters start at the second word, and a later zero word ends
  // the name, so {0, 0x41, 0, 0x42} gives "A". The words are read as UTF-8 bytes: 0xC3 0xA9 forms
  // one character, while the lone 0xE9 at the end becomes U+FFFD.
  const std::vector<std::vector<uint16_t>> replies = {
      {}, {0}, {0, 0x41, 0x42, 0x43}, {0, 0xC3, 0xA9, 0x74, 0xE9}, {0, 0x41, 0, 0x42},
      // Overlong forms of '/' in three and four bytes, and a surrogate: each byte is replaced.
      {0, 0xE0, 0x80, 0xAF, 0x41}, {0, 0xF0, 0x80, 0x80, 0xAF}, {0, 0xED, 0xA0, 0x80}};
  const std::vector<std::string> expected = {device::GetModelName(0x5520, false),
                                             device::GetModelName(0x5520, false), "ABC",
                                             "\xC3\xA9t" + bad, "A", bad + bad + bad + "A",
                                             bad + bad + bad + bad, bad + bad + bad};
  for (size_t i = 0; i < replies.size(); ++i) {
    rig.hid.Clear();
    first.reset();
    SimHidHeadset headset;
    headset.params[io::HID_PARAM_DEVICE_NAME] = replies[i];
    headset.AttachTo(rig.hid, 0x5520);
    Run(0x5520);
    EXPECT_EQ(record.m_strDeviceName, expected[i]) << i;
  }
}

TEST_F(HidRecognitionTest, TargetOutsideTheListWithNoInterfaceRecognisesDefaults) {
  // With no interface there is no address to read: the display address ends up empty, but the hex
  // form must keep what it held before.
  record.m_strAddressHex = "kept";
  Run(0x4D10);
  EXPECT_TRUE(recognized);
  EXPECT_EQ(usbStatus, 0x1234);
  EXPECT_EQ(record.m_nProductId, 0x4D10);
  EXPECT_EQ(record.m_strDeviceName, "");
  EXPECT_EQ(record.m_nVersionMajor, 1);
  EXPECT_EQ(record.m_nVersionMinor, 0);
  EXPECT_EQ(record.m_nSecondaryVersionType, 0);
  EXPECT_EQ(record.m_strAddress, "");
  EXPECT_EQ(record.m_strAddressHex, "kept");
}

TEST_F(HidRecognitionTest, FailedAddressOfTheDualFamilyLeavesOnlyTheSecond) {
  SimHidHeadset one;
  SimHidHeadset two;
  one.answersAddress = false;
  two.address = {1, 2, 3, 4, 5, 6};
  one.AttachTo(rig.hid, 0x4510);
  two.AttachTo(rig.hid, 0x4510);
  Run(0x4510);
  EXPECT_EQ(record.m_strAddress, " _ 010203[040506]");
  EXPECT_EQ(record.m_nHardwareMajor, 1);
  EXPECT_EQ(record.m_nHardwareMinor, 0);
}

TEST_F(HidRecognitionTest, VariantCodeOfAKnownBatchIsCorrectedOnBothInterfaces) {
  // Code 0 has to be rewritten to 11 on both interfaces, although only the first one is given a
  // code; code 11 is already right and must cause no write.
  for (const uint16_t variant : {uint16_t{0}, uint16_t{11}}) {
    rig.hid.Clear();
    first.reset();
    second.reset();
    SimHidHeadset one;
    SimHidHeadset two;
    one.address = {0x00, 0x01, 0xEC, 0x33, 0x40, 0x00};
    one.params[io::HID_PARAM_HW_VARIANT] = {variant};
    one.AttachTo(rig.hid, 0x4210);
    two.AttachTo(rig.hid, 0x4210);
    Run(0x4210);
    const int writes = variant == 11 ? 0 : 1;
    EXPECT_EQ(one.Count(io::HID_CMD_WRITE_PARAM, io::HID_PARAM_HW_VARIANT), writes) << variant;
    EXPECT_EQ(two.Count(io::HID_CMD_WRITE_PARAM, io::HID_PARAM_HW_VARIANT), writes) << variant;
    if (writes) {
      EXPECT_EQ(two.params[io::HID_PARAM_HW_VARIANT], (std::vector<uint16_t>{11}));
    }
  }
}

TEST_F(HidRecognitionTest, ModuleProductReadsTheModuleItSwitchedOn) {
  SimHidHeadset main;
  SimHidHeadset module;
  main.version = {2, 1, 0, 0, 0};
  main.address = {0, 1, 2, 3, 4, 5};
  module.version = {3, 4, 5, 6, 7};
  module.address = {6, 7, 8, 9, 10, 11};
  main.AttachTo(rig.hid, 0x3110);
  module.AttachTo(rig.hid, 0x3120);
  Run(0x3110);
  EXPECT_EQ(main.Count(io::HID_CMD_MODULE_ON, 0), 1);
  EXPECT_EQ(record.m_anHidVersion1, (std::array<int, 5>{2, 1, 0, 0, 0}));
  EXPECT_EQ(record.m_anHidVersion2, (std::array<int, 5>{3, 4, 5, 6, 7}));
  EXPECT_EQ(record.m_nVersionMajor, 2) << "module products keep the first interface's version";
  EXPECT_EQ(record.m_strAddress, "000102[030405] _ 060708[090A0B]");
}

TEST_F(HidRecognitionTest, AbsentModuleIsWaitedForABoundedTime) {
  SimHidHeadset main;
  main.AttachTo(rig.hid, 0x3112);
  const auto before = rig.clock.TickCount();
  Run(0x3112);
  // The waits add up to exactly 46000 ms, so a change in their number or length shows here, not
  // just an endless wait.
  EXPECT_EQ(rig.clock.TickCount() - before, 6000u + 2 * 20 * 1000u);
  // The missing module gets version 1.0 and an empty address half; the zeros before the separator
  // are the main headset's own address.
  EXPECT_EQ(record.m_anHidVersion2, (std::array<int, 5>{1, 0, 0, 0, 0}));
  EXPECT_EQ(record.m_strAddress, "000000[000000] _ ");
}

}  // namespace
