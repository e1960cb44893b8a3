// Settings moved over the vendor HID channel during recognition: what a write-back sends, what
// the read gets back, the commit products' loads and commits, and the defaults of failed reads.
#include <gtest/gtest.h>

#include <algorithm>

#include "headset/RecognitionRig.h"
#include "headset/hid/HidSettingsExchange.h"
#include "SimHidHeadset.h"

namespace {

using namespace headset;
using namespace headset::hid;
using sim::SimHidHeadset;

// Moves settings to and from simulated headsets directly, with no recognition around it. Open
// attaches one or two headsets, opens them and returns plain handles; a test then calls
// WriteHidSettings or ReadHidSettings with the target and looks at the record, at the words the
// headset stored, or at its log of requests. The headset keeps what was written, so a write
// followed by a read goes through the same stored parameters. The fixture owns the open devices,
// and opening again replaces them, which ends the use of earlier handles.
class HidSettingsExchangeTest : public ::testing::Test {
 protected:
  HidHandles Open(SimHidHeadset& one, SimHidHeadset* two = nullptr) {
    first = rig.hid.Open(one.AttachTo(rig.hid, 0x0001));
    if (two) second = rig.hid.Open(two->AttachTo(rig.hid, 0x0002));
    return {first.get(), second.get()};
  }

  recogtest::Rig rig;
  std::unique_ptr<platform::HidDevice> first;
  std::unique_ptr<platform::HidDevice> second;
};

TEST_F(HidSettingsExchangeTest, WrittenSettingsOfAFeatureWordProductReadBackTheSame) {
  device::CDeviceSettings written;
  written.m_nProductId = 0x5520;
  written.m_bHandsfreeVox = true;
  written.m_bVoicePromptOff = true;
  written.m_bNoiseControlOff = true;
  written.m_nAudioSourcePriority = 1;
  written.SetWord(14, 4);
  written.m_nFmCurrentFrequency = 9870;
  // Index 9 is the tenth preset, which travels only in the long FM block, the one that starts with
  // 0x66E9.
  written.m_anFmPreset[9] = 10110;
  written.m_bFmRds = 1;
  written.m_nFmRegion = 3;
  written.m_astrSpeedDial = {"0123456", "", "+44 20"};
  SimHidHeadset device;
  const HidHandles handles = Open(device);

  EXPECT_TRUE(WriteHidSettings(0x5520, handles, written));
  EXPECT_EQ(device.params[io::HID_PARAM_FEATURES], (std::vector<uint16_t>{written.PackFeatureWord(), 0}));
  EXPECT_EQ(device.params[io::HID_PARAM_FM][0], 0x66E9);
  EXPECT_EQ(device.params[io::HID_PARAM_SPEED_DIAL_2], (std::vector<uint16_t>{0})) << "empty number as one word";

  // A fresh record with only the product ID set, so the written values found in it below must have
  // come back from the device.
  device::CDeviceSettings read;
  read.m_nProductId = 0x5520;
  ReadHidSettings(0x5520, handles, read);
  EXPECT_TRUE(read.m_bHandsfreeVox);
  EXPECT_FALSE(read.m_bIntercomVox);
  EXPECT_TRUE(read.m_bVoicePromptOff);
  EXPECT_TRUE(read.m_bNoiseControlOff);
  EXPECT_EQ(read.m_nAudioSourcePriority, 1);
  EXPECT_EQ(read.Word(14), 4);
  EXPECT_EQ(read.m_nFmMagicCode, 0x66E9);
  EXPECT_EQ(read.m_nFmCurrentFrequency, 9870);
  EXPECT_EQ(read.m_anFmPreset[9], 10110);
  EXPECT_EQ(read.m_bFmRds, 1);
  EXPECT_EQ(read.m_nFmRegion, 3);
  EXPECT_EQ(read.m_astrSpeedDial, written.m_astrSpeedDial);
}

TEST_F(HidSettingsExchangeTest, AWriteTheDeviceRefusesOrDoesNotAnswerFailsTheWriteBack) {
  const struct {
    int target;
    uint8_t refused;
  } cases[] = {{0x5520, io::HID_PARAM_FEATURES}, {0x5520, io::HID_PARAM_SPEED_DIAL_3},
               {0x4310, io::HID_PARAM_FM}, {0x5412, io::HID_PARAM_VOX_SENSITIVITY}};
  for (const auto& c : cases) {
    device::CDeviceSettings toWrite;
    toWrite.m_nProductId = c.target;
    toWrite.m_nVersionMajor = 2;
    SimHidHeadset one, two;
    // Both interfaces refuse the same parameter, so the case holds whichever of them the product
    // writes it to.
    one.refusedWrites = two.refusedWrites = {c.refused};
    const HidHandles handles = Open(one, &two);
    EXPECT_FALSE(WriteHidSettings(c.target, handles, toWrite)) << std::hex << c.target << " " << int(c.refused);
    one.refusedWrites = two.refusedWrites = {};
    // The same write succeeds once the refusal is lifted, which ties the failure above to that one
    // parameter.
    EXPECT_TRUE(WriteHidSettings(c.target, handles, toWrite)) << std::hex << c.target;
  }
  device::CDeviceSettings toWrite;
  EXPECT_FALSE(WriteHidSettings(0x5520, {}, toWrite)) << "no device";
}

TEST_F(HidSettingsExchangeTest, CommitProductLoadsBeforeReadingAndCommitsAfterWriting) {
  device::CDeviceSettings written;
  written.m_nProductId = 0x6010;
  written.SetWord(2, 0x1234);
  SimHidHeadset device;
  const HidHandles handles = Open(device);
  WriteHidSettings(0x6010, handles, written);
  // Each write must be followed at once by its own commit, so the first six requests are three
  // such pairs in a fixed order. Later requests are left out of this comparison.
  const std::vector<std::pair<uint8_t, uint8_t>> writes(device.log.begin(), device.log.begin() + 6);
  EXPECT_EQ(writes, (std::vector<std::pair<uint8_t, uint8_t>>{{io::HID_CMD_WRITE_PARAM, io::HID_PARAM_FEATURES},
                                                               {io::HID_CMD_COMMIT_PARAM, io::HID_PARAM_FEATURES},
                                                               {io::HID_CMD_WRITE_PARAM, io::HID_PARAM_VOX_SENSITIVITY},
                                                               {io::HID_CMD_COMMIT_PARAM, io::HID_PARAM_VOX_SENSITIVITY},
                                                               {io::HID_CMD_WRITE_PARAM, io::HID_PARAM_FM},
                                                               {io::HID_CMD_COMMIT_PARAM, io::HID_PARAM_FM}}));
  EXPECT_EQ(device.params[io::HID_PARAM_FM].size(), 11u);
  EXPECT_EQ(device.Count(io::HID_CMD_COMMIT_PARAM, io::HID_PARAM_SPEED_DIAL_1), 0);

  // The write's requests have to go first, or the front of the log would not be the read's opening
  // request.
  device.log.clear();
  device::CDeviceSettings read;
  ReadHidSettings(0x6010, handles, read);
  EXPECT_EQ(device.log.front(), std::make_pair(uint8_t{io::HID_CMD_LOAD_PARAM}, uint8_t{io::HID_PARAM_FEATURES}));
  EXPECT_EQ(read.Word(2), 0x1234);
  // Speed dial 3 is loaded before reading, though the write-back sent no commit for speed dial 1.
  EXPECT_EQ(device.Count(io::HID_CMD_LOAD_PARAM, io::HID_PARAM_SPEED_DIAL_3), 1);
}

TEST_F(HidSettingsExchangeTest, SilentCommitProductGetsItsDefaults) {
  SimHidHeadset device;
  const HidHandles handles = Open(device);
  device::CDeviceSettings read;
  // A marker value in the ninth preset: it survives only if the defaults stop at the six presets
  // of the short block.
  read.m_anFmPreset[8] = 777;
  ReadHidSettings(0x6012, handles, read);
  EXPECT_EQ(read.Word(2), 0x68);
  EXPECT_EQ(read.Word(14), 2);
  EXPECT_EQ(device.Count(io::HID_CMD_READ_PARAM, io::HID_PARAM_VOX_SENSITIVITY), 0) << "skipped after a failed read";
  EXPECT_EQ(read.m_nFmMagicCode, 0x56E9);
  EXPECT_EQ(read.m_bFmRds, 1);
  EXPECT_EQ(read.m_anFmPreset[8], 777) << "the short block leaves presets 7 to 10 alone";
  EXPECT_TRUE(read.m_bHandsfreeVox);
  EXPECT_TRUE(read.m_bAudioBoostOff);
  EXPECT_EQ(read.m_bSmartNaviSystem, 0);
}

TEST_F(HidSettingsExchangeTest, DualInterfaceDefaultsFollowTheFirmware) {
  struct Case {
    int major, minor;
    int word2, word3, word4, region;
  };
  // The defaults change in steps: 1.1 starts to set word 3 and the region, 1.4 sets word 4 and
  // turns on 0x180 in word 2, 1.5 adds 0x20, and 1.6 takes 0x80 away again (0xEDA0 to 0xED20) and
  // lowers word 3 to 2.
  const Case cases[] = {{1, 0, 0xEC00, 99, 99, 0}, {1, 1, 0xEC00, 3, 99, 1}, {1, 4, 0xED80, 3, 0, 1},
                        {1, 5, 0xEDA0, 3, 0, 1},   {1, 6, 0xED20, 2, 0, 1}};
  for (const Case& c : cases) {
    SimHidHeadset one;
    SimHidHeadset two;
    const HidHandles handles = Open(one, &two);
    device::CDeviceSettings read;
    read.m_nProductId = 0x4210;
    read.m_nVersionMajor = c.major;
    read.m_nVersionMinor = c.minor;
    // 99 marks words 3 and 4 as untouched, so at 1.0 it must still be there after the read.
    read.SetWord(3, 99);
    read.SetWord(4, 99);
    ReadHidSettings(0x4210, handles, read);
    EXPECT_EQ(read.Word(0), 5) << c.minor;
    EXPECT_EQ(read.Word(2), c.word2) << c.minor;
    EXPECT_EQ(read.Word(3), c.word3) << c.minor;
    EXPECT_EQ(read.Word(4), c.word4) << c.minor;
    EXPECT_EQ(read.m_nFmRegion, c.region) << c.minor;
    EXPECT_EQ(read.m_nFmMagicCode, 0x56E9);
    EXPECT_FALSE(read.m_bHandsfreeVox) << "no feature word on this family";
    rig.hid.Clear();
  }
}

TEST_F(HidSettingsExchangeTest, OnlyTheProductsFeatureBitsAreRead) {
  SimHidHeadset device;
  // Every bit is set, so a field that stays false was skipped for this product, not read from a
  // clear bit.
  device.params[io::HID_PARAM_FEATURES] = {0xFFFF};
  const HidHandles handles = Open(device);
  device::CDeviceSettings read;
  ReadHidSettings(0x3050, handles, read);
  EXPECT_TRUE(read.m_bVoicePromptOff);
  EXPECT_TRUE(read.m_bNoiseControlOff);
  EXPECT_EQ(read.m_bFmStationGuide, 1);
  EXPECT_FALSE(read.m_bHandsfreeVox);
  EXPECT_EQ(read.m_bAudioBoostOff, 0);
  EXPECT_EQ(read.m_bHdVoice, 0);
}

}  // namespace
