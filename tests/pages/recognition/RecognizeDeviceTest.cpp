// Recognition on a real main window, headless, against the simulated bus: the status it leaves
// in two languages and its colour, the message box shown or not, the page reached, the frame's
// buttons taking commands again, and the DFU transport opened and closed once.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/MainWindowFixture.h"
#include "app/MainWindowIds.h"
#include "app/WindowColours.h"
#include "controls/DialogMessageBox.h"
#include "device/UsbIdentities.h"
#include "framework/Messages.h"
#include "framework/RecordingDeviceContext.h"
#include "framework/TestSeams.h"
#include "framework/Window.h"
#include "headset/RecognitionRig.h"
#include "SimHidHeadset.h"
#include "localization/DeviceAccessTexts.h"
#include "localization/RecognitionPageTexts.h"
#include "localization/SafeFormat.h"
#include "localization/SharedTexts.h"
#include "localization/StatusTexts.h"
#include "pages/SendEmailBox.h"
#include "pages/recognition/RecognitionEngine.h"
#include "platform/Shell.h"
#include "program/Version.h"

namespace {

using namespace headset;
using namespace pages;
using device::ScopedAcceptedUsbIdentities;
using recogtest::PlainUsbDevice;
using recogtest::RelabelledDevice;

// Vendor id shared by the accepted identities, the plain USB devices and the HID interfaces that
// these tests add by hand.
constexpr uint16_t kVendor = 0x092B;
constexpr int kFrench = 1;

// Builds a headset description from the parts the cases vary; the other fields keep the
// simulator's defaults. Product and model are separate arguments because they may disagree:
// Profile(0x4D21, 0x4D10) carries the product id of the target and still has to end as another
// model.
sim::HeadsetProfile Profile(uint16_t productId, uint16_t modelId, bool dfuMode = false) {
  sim::HeadsetProfile profile;
  profile.productId = productId;
  profile.modelId = modelId;
  profile.startInDfuMode = dfuMode;
  return profile;
}

// Gives a test a rig with the simulated bus, HID interfaces and clock, a shell that records what
// it is asked to open, and a way onto page 2. A test typically arranges devices on a rig, starts
// the window, then calls RecognizeDevice itself or sends NEXT, and reads the outcome from the
// window's own members.
class RecognizeDeviceTest : public testing_app::MainWindowTest {
 protected:
  // The window on page 2 for target 0x4D21, as a NEXT there finds it.
  app::CUpdaterDlg& OnPage2() {
    app::CUpdaterDlg& w = Start();
    // Set before the page is entered, so that both the page and the run that follows work with
    // this product as the target.
    w.m_nDeviceTarget = 0x4D21;
    w.GoToRecognitionPage(true, nullptr, 0);
    return w;
  }

  static bool StatusIsError(app::CUpdaterDlg& w) {
    // Nothing is painted: the status control is asked which text colour it would set on a
    // recording context. Any colour other than the error colour counts as no error.
    fw::RecordingDeviceContext dc;
    return w.m_staticStatusText.QueryColours(dc, fw::CtlColor::Static).GetColour() == app::kColourStatusError;
  }

  recogtest::Rig rig;
  platform::RecordingShell shell;
  // Declared after shell, so it is destroyed first and the recording shell outlives its use as the
  // current one.
  platform::Shell::Scoped shellScope{shell};
};

// One run of RecognizeDevice: what is on the bus, whether the run is interactive, and what it must
// leave behind. boxPart is read only when box is true, and a null english skips the comparison
// with a literal text.
struct Case {
  const char* what;
  std::vector<device::UsbIdentity> identities;  // empty: the shipped ones
  std::function<void(recogtest::Rig&)> attach;
  bool interactive;
  int state;
  int page;           // reached
  bool box;           // a message box was shown
  const char* boxPart;  // text the box holds, in English
  // The status left on the line (pages 1 replace theirs): English text and French reason.
  const char* english;
  // Takes the language and returns text that must occur somewhere in the French status. It is
  // called for every case, so it must be set in each row; calling an empty std::function throws.
  std::function<std::string(int)> frenchPart;
  bool error;
};

TEST_F(RecognizeDeviceTest, EveryStateReportsItself) {
  // Makes 0x0001 the one accepted product. The provisioned cases then attach a headset with that
  // product id and the model 0x4D21, so the two ids differ on purpose.
  const std::vector<device::UsbIdentity> unprovisioned = {{kVendor, 0x0001}};
  // The second id is the first with the top bit set: 0x5310 + 0x8000 = 0xD310. The same step leads
  // from 0x4D21 to the 0xCD21 used in case 9.
  const std::vector<device::UsbIdentity> twoUnits = {{kVendor, 0x5310}, {kVendor, 0xD310}};
  // Expected by the cases that end on page 1, where that page's instruction has taken the place of
  // the recognition status.
  const auto instruction1 = [](int language) { return text::GetPageInstructionText(1, 0, language); };
  const auto cannotOpen = [](int language) { return text::GetCannotOpenUsbText(language); };
  // The rows cover states 0 to 10. States 4, 6 and 8 appear both ways: interactive they show a
  // box, silent they stay on page 2 with the progress text and no box. States 3 and 9 are run
  // silently and must show their box all the same.
  const Case cases[] = {
      {"0: application mode", {}, [](recogtest::Rig& r) { r.Attach(); }, true, RECOGNIZE_OK, 3, false, nullptr,
       "Device recognized successfully. Ready for FIRMWARE UPDATE",
       [](int language) { return text::GetPageInstructionText(3, 0, language); }, false},
      {"1: DFU mode", {}, [](recogtest::Rig& r) { r.Attach(Profile(0x4D21, 0x4D21, true)); }, true,
       RECOGNIZE_DFU_MODE, 3, false, nullptr, "Firmware management mode. Ready for FIRMWARE UPDATE",
       [](int language) { return text::GetFirmwareManagementModeText(language); }, true},
      {"2: nothing attached", {}, [](recogtest::Rig&) {}, true, RECOGNIZE_NO_DEVICE, 2, false, nullptr,
       "Failed to recognize device. Cannot open USB", cannotOpen, true},
      {"2: silent", {}, [](recogtest::Rig&) {}, false, RECOGNIZE_NO_DEVICE, 2, false, nullptr,
       "Failed to recognize device. Cannot open USB", cannotOpen, true},
      {"2: headset there but refused to this user", {},
       [](recogtest::Rig& r) {
         // The headset is present but cannot be opened. The state is the same as for an empty bus,
         // so only the reason after "Failed to recognize device." tells the two apart.
         r.Attach();
         r.bus.SetAccess("1-2", platform::DeviceAccess::kAccessDenied);
       },
       true, RECOGNIZE_NO_DEVICE, 2, false, nullptr,
       "Failed to recognize device. No permission to open the headset. Install the udev rule (see README)",
       [](int language) { return text::GetNoPermissionText(language); }, true},
      {"2: the library that would see it cannot be loaded", {},
       [](recogtest::Rig& r) {
         // A headset is attached here too, so the missing library is the one thing that keeps the
         // run from finding it. The name given to the bus must come back inside the status in both
         // languages.
         r.Attach();
         r.bus.SetUnusableLibrary("libusb-1.0.so.0");
       },
       true, RECOGNIZE_NO_DEVICE, 2, false, nullptr,
       "Failed to recognize device. Cannot load libusb-1.0.so.0. Install its package (see README)",
       [](int language) { return text::Format(text::GetLibraryMissingText(language), "libusb-1.0.so.0"); }, true},
      {"2: headset held by another program", {},
       [](recogtest::Rig& r) {
         // Same arrangement as the refused headset with a different access result, which has to
         // change the reason but not the state.
         r.Attach();
         r.bus.SetAccess("1-2", platform::DeviceAccess::kBusy);
       },
       true, RECOGNIZE_NO_DEVICE, 2, false, nullptr,
       "Failed to recognize device. The headset is in use by another program",
       [](int language) { return text::GetDeviceBusyText(language); }, true},
      {"3: another model", {}, [](recogtest::Rig& r) { r.Attach(Profile(0x4D21, 0x4D10)); }, false,
       RECOGNIZE_OTHER_MODEL, 1, true, "A device other than the ", nullptr, instruction1, false},
      {"4: provisioned", unprovisioned, [](recogtest::Rig& r) { r.Attach(Profile(0x0001, 0x4D21)); }, true,
       RECOGNIZE_PROVISIONED, 2, true, "1. Unplug the USB cable from PC.", nullptr,
       [](int language) { return text::GetDeviceActivatedText(language); }, false},
      {"4: provisioned, silent", unprovisioned, [](recogtest::Rig& r) { r.Attach(Profile(0x0001, 0x4D21)); }, false,
       RECOGNIZE_PROVISIONED, 2, false, nullptr, "On recognizing device.",
       [](int language) { return text::GetPageProgressText(2, 0, language); }, false},
      {"5: one unit of two", twoUnits, [](recogtest::Rig& r) { r.Attach(Profile(0x5310, 0x5310)); }, true,
       RECOGNIZE_FEWER_INTERFACES_OBTAINED, 1, true, "less", nullptr, instruction1, false},
      {"6: one more on the bus, silent", {},
       [](recogtest::Rig& r) {
         r.Attach();
         // The extra device is plain USB and no simulated headset, yet it carries the headset's
         // vendor and product ids. That is enough for the run to report more interfaces obtained;
         // case 8 uses two real simulated headsets and expects "found" instead.
         r.bus.Attach("1-3", std::make_shared<PlainUsbDevice>(kVendor, 0x4D21));
       },
       false, RECOGNIZE_MORE_INTERFACES_OBTAINED, 2, false, nullptr, "On recognizing device.",
       [](int language) { return text::GetPageProgressText(2, 0, language); }, false},
      {"6: one more on the bus", {},
       [](recogtest::Rig& r) {
         r.Attach();
         r.bus.Attach("1-3", std::make_shared<PlainUsbDevice>(kVendor, 0x4D21));
       },
       true, RECOGNIZE_MORE_INTERFACES_OBTAINED, 1, true, "obtained", nullptr, instruction1, false},
      {"7: two units, one listed", twoUnits,
       [](recogtest::Rig& r) {
         r.Attach(Profile(0x5310, 0x5310));
         // Without this plain device the arrangement is case 5, which ends as fewer interfaces
         // obtained. With a second device under 0x5310, and nothing under 0xD310, the result must
         // become fewer interfaces found.
         r.bus.Attach("1-3", std::make_shared<PlainUsbDevice>(kVendor, 0x5310));
       },
       true, RECOGNIZE_FEWER_INTERFACES_FOUND, 1, true, "found", nullptr, instruction1, false},
      {"8: two headsets, silent", {},
       [](recogtest::Rig& r) {
         r.Attach({}, "1-2");
         r.Attach({}, "1-3");
       },
       false, RECOGNIZE_MORE_INTERFACES_FOUND, 2, false, nullptr, "On recognizing device.",
       [](int language) { return text::GetPageProgressText(2, 0, language); }, false},
      {"8: two headsets", {},
       [](recogtest::Rig& r) {
         r.Attach({}, "1-2");
         r.Attach({}, "1-3");
       },
       true, RECOGNIZE_MORE_INTERFACES_FOUND, 1, true, "found", nullptr, instruction1, false},
      {"9: listed in DFU mode but connects, even silent", {},
       [](recogtest::Rig& r) {
         // A headset with the default profile is wrapped so that the bus lists it as 0xCD21. The
         // listing and the behaviour after connecting then contradict each other, which has to be
         // reported as an interface problem.
         r.bus.Attach("1-2", std::make_shared<RelabelledDevice>(std::make_shared<sim::SimBlueCoreHeadset>(), 0xCD21));
       },
       false, RECOGNIZE_INTERFACE_PROBLEM, 1, true, "There is problem in the USB interface.", nullptr, instruction1,
       false},
      {"10: camera without its card file", {}, [](recogtest::Rig& r) { r.Attach(Profile(0x4D21, 0x3020)); }, true,
       RECOGNIZE_CARD_FILE_MISSING, 2, false, nullptr, nullptr,
       [](int language) { return text::GetCheckSdCardText(language); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<ScopedAcceptedUsbIdentities> identities;
    // Left empty, the optional keeps the shipped identities in force. When filled, the replacement
    // lasts until the end of this iteration, so it cannot reach the next case. It is declared
    // before the rig and the window are set up, so both work under the replaced list.
    if (!c.identities.empty()) identities.emplace(c.identities);
    // A rig of its own for each case, so that devices and access settings from one row do not
    // carry over into the next.
    recogtest::Rig local;
    c.attach(local);
    app::CUpdaterDlg& w = OnPage2();
    fw::ModalScript script;
    // The answer is queued before the run because the box is modal: it opens while RecognizeDevice
    // is still executing, and the test gets no turn until that call returns.
    if (c.box) script.Press(fw::IDOK);
    // The counters are static and keep growing over cases and tests, so the totals are noted here
    // and only the differences are compared below.
    const int inits = dfu::DFUTransportUSB::InitCount();
    const int deinits = dfu::DFUTransportUSB::DeinitCount();

    EXPECT_EQ(w.m_dlgDeviceRecognition.RecognizeDevice(nullptr, c.interactive), c.state);

    // Holds for failing runs as well: with nothing attached, or with the library unusable, one
    // opening must still be matched by one closing.
    EXPECT_EQ(dfu::DFUTransportUSB::InitCount() - inits, 1);
    EXPECT_EQ(dfu::DFUTransportUSB::DeinitCount() - deinits, 1);
    // Page 3 keeps the window busy itself while it fetches its firmware list.
    if (c.page != 3) {
      EXPECT_FALSE(w.m_bBusy);
      for (fw::Window* button : {&w.m_btnClose, &w.m_btnAbout, &w.m_btnNext}) {
        EXPECT_TRUE(button->IsWindowEnabled()) << "the frame takes commands again: " << button->GetDlgCtrlID();
      }
    }
    EXPECT_EQ(w.m_nCurrentPage, c.page);
    EXPECT_EQ(ShownPage(w), c.page);
    // Fatal on mismatch because script.Last() below needs a dialog to exist. It also catches a box
    // that appears in a case that expects none.
    ASSERT_EQ(script.Dialogs().size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_NE(script.Last().Text(controls::IDC_MESSAGE_TEXT).find(c.boxPart), std::string::npos)
          << script.Last().Text(controls::IDC_MESSAGE_TEXT);
    }
    // Skipped for the rows that give no literal. The next check still covers them, since the
    // visible line must equal the stored English status.
    if (c.english) {
      EXPECT_EQ(w.m_staticStatusText.GetWindowText(), c.english);
    }
    // The run stores one status per language, index 0 for English and 1 for French. The window
    // shows English here, yet the French text must be filled in by the same run.
    EXPECT_EQ(w.m_strStatus[0], w.m_staticStatusText.GetWindowText());
    EXPECT_NE(w.m_strStatus[kFrench].find(c.frenchPart(kFrench)), std::string::npos) << w.m_strStatus[kFrench];
    EXPECT_EQ(StatusIsError(w), c.error);
    // The run must open nothing through the shell by itself, even in the cases that show a box.
    EXPECT_TRUE(shell.Opened().empty());
  }
}

// Goes through the frame's NEXT button instead of calling RecognizeDevice, and sets no target. The
// first press leads from page 1 to page 2 and the second one starts recognition, which reaches
// page 3 only with a headset attached.
TEST_F(RecognizeDeviceTest, NextOnPages1And2FindsTheHeadsetOrSaysThereIsNone) {
  for (const bool attached : {true, false}) {
    SCOPED_TRACE(attached);
    recogtest::Rig local;
    if (attached) local.Attach();
    app::CUpdaterDlg& w = Start();
    // Sends the command a click on NEXT produces. SendMessage returns after the handler is done,
    // so the page and status can be checked straight away.
    const auto pressNext = [&] { w.SendMessage(fw::WM_COMMAND, fw::MakeCommand(app::IDC_NEXT, fw::BN_CLICKED), 0); };
    pressNext();
    ASSERT_EQ(w.m_nCurrentPage, 2);
    pressNext();
    EXPECT_EQ(ShownPage(w), attached ? 3 : 2);
    EXPECT_EQ(w.m_staticStatusText.GetWindowText(),
              attached ? "Device recognized successfully. Ready for FIRMWARE UPDATE"
                       : "Failed to recognize device. Cannot open USB");
    EXPECT_EQ(StatusIsError(w), !attached);
    if (attached) {
      // A successful run also records the version of the running program in the device settings,
      // next to what was read from the headset.
      EXPECT_EQ(w.m_deviceSettings.m_nManagerVersionMajor, program::kVersionMajor);
      EXPECT_EQ(w.m_deviceSettings.m_nManagerVersionMinor, program::kVersionMinor);
    }
  }
}

TEST_F(RecognizeDeviceTest, OnlyAPressOfSendEmailOpensAMailToSupport) {
  // Two headsets make an interactive run end in a message box, which is what the helper needs. The
  // run is passed as a function so that the helper can raise the box itself and watch the shell
  // while it is answered.
  rig.Attach({}, "1-2");
  rig.Attach({}, "1-3");
  app::CUpdaterDlg& w = OnPage2();
  testing_pages::ExpectMailOnlyFromItsButton(
      [&] {
        EXPECT_EQ(w.m_dlgDeviceRecognition.RecognizeDevice(nullptr, true), RECOGNIZE_MORE_INTERFACES_FOUND);
      },
      shell);
}

TEST_F(RecognizeDeviceTest, TheRecognisedDeviceIsTheWindowsDevice) {
  sim::HeadsetProfile profile;
  // The first value is 0x2A, decimal 42, and the record is expected to show it as major 4 and
  // minor 2 further down.
  profile.firmwareVersion = {0x2A, 0, 3, 1};
  rig.Attach(profile);
  app::CUpdaterDlg& w = OnPage2();
  // Changed after the page was entered and before the run, so the status line has to follow the
  // language current at the time of the run.
  w.m_nLanguage = kFrench;
  ASSERT_EQ(w.m_dlgDeviceRecognition.RecognizeDevice(nullptr, true), RECOGNIZE_OK);
  EXPECT_TRUE(w.m_bDeviceRecognized);
  EXPECT_EQ(w.m_nUsbStatus, 0x4D21);
  EXPECT_EQ(w.m_deviceSettings.m_nProductId, 0x4D21);
  EXPECT_EQ(w.m_deviceSettings.m_strAddress, "78BC9A[123456]");
  EXPECT_EQ(w.m_deviceSettings.m_strDeviceName, "Corvale Headset");
  EXPECT_EQ(w.m_deviceSettings.m_nVersionMajor, 4);
  EXPECT_EQ(w.m_deviceSettings.m_nVersionMinor, 2);
  EXPECT_TRUE(w.m_deviceSettings.m_bSidetone);
  // The line shows the French status.
  EXPECT_EQ(w.m_staticStatusText.GetWindowText(), w.m_strStatus[kFrench]);
}

TEST_F(RecognizeDeviceTest, AfterAnUpdateTheRecordIsWrittenBackAndTheWizardReturns) {
  auto headset = rig.Attach();
  app::CUpdaterDlg& w = Start();
  w.m_nDeviceTarget = 0x4D21;
  // Stands for the record kept from before the update. Its speed dial entry and its feature word
  // differ from what the simulated headset holds by default, which makes the write visible when
  // the settings are read again.
  device::CDeviceSettings archived;
  archived.m_nVersionMajor = 1;
  archived.m_astrSpeedDial = {"0800", "", ""};
  // Entering with a record to write and a page number starts the run without any NEXT. On success
  // the wizard ends on that page, 3, and the status is that page's success text, not the usual
  // recognition text.
  w.GoToRecognitionPage(false, &archived, 3);
  EXPECT_EQ(w.m_nCurrentPage, 3);
  EXPECT_EQ(w.m_staticStatusText.GetWindowText(), text::GetPageSuccessText(3, 0x4D21, 0));
  EXPECT_FALSE(StatusIsError(w));
  EXPECT_EQ(w.m_deviceSettings.m_astrSpeedDial[0], "0800");
  // A headset with the default profile reads as sidetone on in the test above, so off here shows
  // that the archived value reached the device.
  EXPECT_FALSE(w.m_deviceSettings.m_bSidetone);  // the archived feature word was written back
}

TEST_F(RecognizeDeviceTest, ASilentRunThatFindsNothingIsRepeatedInteractively) {
  app::CUpdaterDlg& w = Start();
  w.m_nDeviceTarget = 0x4D21;
  const int inits = dfu::DFUTransportUSB::InitCount();
  const int deinits = dfu::DFUTransportUSB::DeinitCount();
  // The bus is empty, so the first, silent run fails. The pending messages are processed before
  // the counters are read, so that a repeat that was posted and not called directly is included:
  // one silent and one interactive run make 2.
  w.GoToRecognitionPage(false, nullptr, 3);
  fw::Application::ProcessPendingMessages();
  EXPECT_EQ(dfu::DFUTransportUSB::InitCount() - inits, 2);
  EXPECT_EQ(dfu::DFUTransportUSB::DeinitCount() - deinits, 2);
  EXPECT_EQ(w.m_nCurrentPage, 2);
  EXPECT_EQ(w.m_staticStatusText.GetWindowText(), "Failed to recognize device. Cannot open USB");
}

TEST_F(RecognizeDeviceTest, WithoutAMakerHidInterfaceThePresenceTestSaysNo) {
  rig.hid.Add(0x1234, 0x5678);
  app::CUpdaterDlg& w = OnPage2();
  // A value no product has, so that the last check can show the output is left untouched when the
  // test says no.
  int productId = -1;
  EXPECT_FALSE(w.m_dlgDeviceRecognition.IsHidDevicePresent(1, &productId, nullptr));
  EXPECT_EQ(productId, -1);
}

TEST_F(RecognizeDeviceTest, AMakerHidInterfaceTakesTheHidBranchWithoutTheDfuLibrary) {
  // A USB headset is attached as well, so the DFU way would also succeed. The unchanged init
  // counter below is what proves that the HID branch was taken.
  rig.Attach();
  rig.hid.Add(0x1234, 0x5678);
  rig.hid.Add(kVendor, 0x5410);
  rig.hid.Add(kVendor, 0x5420);
  app::CUpdaterDlg& w = OnPage2();
  int productId = 0;
  EXPECT_TRUE(w.m_dlgDeviceRecognition.IsHidDevicePresent(0, &productId, nullptr));
  // The foreign interface was added first and is passed over; of the two with the maker's vendor
  // id, the one added first is reported.
  EXPECT_EQ(productId, 0x5410);
  const int inits = dfu::DFUTransportUSB::InitCount();
  EXPECT_EQ(w.m_dlgDeviceRecognition.RecognizeDevice(nullptr, true), RECOGNIZE_OK);
  EXPECT_EQ(dfu::DFUTransportUSB::InitCount(), inits);
  EXPECT_TRUE(w.m_bDeviceRecognized);
  // The HID interface found is 0x5410, but the record keeps the target chosen in OnPage2.
  EXPECT_EQ(w.m_deviceSettings.m_nProductId, 0x4D21) << "the target is recognised, never changed";
  EXPECT_EQ(w.m_dlgDeviceRecognition.m_nHidPollTimer, 0u);
}

TEST_F(RecognizeDeviceTest, AHidHeadsetRefusedToThisUserIsNotRecognisedAndTheRuleIsNamed) {
  sim::SimHidHeadset headset;
  // The interface is attached first, and what AttachTo returns identifies it to SetAccess. It
  // matches the target set below, so the refusal is the only obstacle.
  rig.hid.SetAccess(headset.AttachTo(rig.hid, 0x5520), platform::DeviceAccess::kAccessDenied);
  app::CUpdaterDlg& w = Start();
  w.m_nDeviceTarget = 0x5520;
  w.GoToRecognitionPage(true, nullptr, 0);

  EXPECT_EQ(w.m_dlgDeviceRecognition.RecognizeDevice(nullptr, true), RECOGNIZE_NO_DEVICE);
  EXPECT_FALSE(w.m_bDeviceRecognized);
  EXPECT_EQ(ShownPage(w), 2);
  // Compared as a whole, unlike in the table test: failure text, a full stop with a space, then
  // the reason.
  EXPECT_EQ(w.m_strStatus[kFrench],
            text::GetPageFailureText(2, 0, kFrench) + ". " + text::GetNoPermissionText(kFrench));
}

TEST_F(RecognizeDeviceTest, AHidOnlyHeadsetIsRecognisedWrittenAndKeptOpen) {
  sim::SimHidHeadset headset;
  headset.version = {1, 2, 0, 0, 0};
  // The six bytes are shown as hex, the last three in brackets: 00 01 EC 11 22 33 must read
  // "0001EC[112233]".
  headset.address = {0x00, 0x01, 0xEC, 0x11, 0x22, 0x33};
  headset.params[io::HID_PARAM_DEVICE_NAME] = sim::SimHidHeadset::Text("Rider");
  headset.AttachTo(rig.hid, 0x5520);
  app::CUpdaterDlg& w = StartWithEveryPage();
  w.m_nDeviceTarget = 0x5520;
  device::CDeviceSettings toWrite;
  // The record to write names the same product as the target. Its speed dial entry "112" is absent
  // from the simulated headset, so finding it in the window's settings proves the order write,
  // then read.
  toWrite.m_nProductId = 0x5520;
  toWrite.m_astrSpeedDial[0] = "112";

  EXPECT_EQ(w.m_dlgDeviceRecognition.RecognizeDevice(&toWrite, false), RECOGNIZE_OK);
  EXPECT_TRUE(w.m_bDeviceRecognized);
  EXPECT_EQ(w.m_nUsbStatus, 0x5520);
  EXPECT_EQ(w.m_deviceSettings.m_strDeviceName, "Rider");
  EXPECT_EQ(w.m_deviceSettings.m_nVersionMinor, 2);
  EXPECT_EQ(w.m_deviceSettings.m_strAddress, "0001EC[112233]");
  EXPECT_EQ(w.m_deviceSettings.m_astrSpeedDial[0], "112") << "written before it was read";
  EXPECT_GT(w.m_nSettingsPageCount, 0);
  EXPECT_TRUE(w.m_hHidDevice) << "the window closes its handles itself";
}

// A recognition page that runs a test's action on a posted message, and counts the ticks of its
// timers that come while the window is busy (without letting them through, so that a failure
// reads as one).
class ProbedRecognition : public CDialogDeviceRecognition {
 public:
  static constexpr unsigned kPing = fw::WM_USER + 77;
  std::function<void()> onPing;
  int ticksWhileBusy = 0;

  // The ping is used up here and everything else goes to the real page, which keeps its normal
  // behaviour under test.
  intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg != kPing) return CDialogDeviceRecognition::OnMessage(msg, wParam, lParam);
    if (onPing) onPing();
    return 0;
  }
  // Ticks that arrive while the window is busy are counted and dropped; at other times the real
  // handler runs.
  void OnTimer(unsigned id) override {
    if (MainWindow()->m_bBusy) {
      ++ticksWhileBusy;
      return;
    }
    CDialogDeviceRecognition::OnTimer(id);
  }
};

// Page 2 of a module product whose first interface, when told to switch its module on, posts a
// ping to the page: the ping is handled once the window runs its messages again.
class ModuleWaitTest : public RecognizeDeviceTest {
 protected:
  app::CUpdaterDlg& OnPage2WithModuleProduct() {
    auto page = std::make_unique<ProbedRecognition>();
    // The plain pointer is taken before ownership moves to the window. It is valid as long as that
    // window keeps the page, and the next call of this function replaces it.
    probe = page.get();
    app::CUpdaterDlg::Pages pages;
    pages.recognition = std::move(page);
    app::CUpdaterDlg& w = Start(std::move(pages));
    w.m_nDeviceTarget = 0x3110;
    w.GoToRecognitionPage(true, nullptr, 0);
    main.version = {2, 1, 0, 0, 0};
    main.address = {0, 1, 2, 3, 4, 5};
    module.version = {3, 4, 5, 6, 7};
    module.address = {6, 7, 8, 9, 10, 11};
    // Added by hand instead of through AttachTo, so that the request can be inspected before main
    // answers it. The ping is posted, not sent: it waits in the queue until the run lets messages
    // through, which is the very thing being measured.
    rig.hid.Add(io::HID_VENDOR_ID, 0x3110, 0xFF00, 1, [this](const std::vector<uint8_t>& request) {
      if (request[1] == io::HID_CMD_MODULE_ON) probe->PostMessage(ProbedRecognition::kPing, 0, 0);
      return main.Answer(request);
    });
    return w;
  }

  // From the first ping on, every ping posts the next one while the window is busy, so that one is
  // handled at every turn of the waits that keep the window answering: its time (from now) goes to
  // answeredAt. `act` runs at the first ping `after` ms or more from now.
  void PingThroughTheWaits(app::CUpdaterDlg& w, uint32_t after, std::function<void()> act) {
    answeredAt.clear();
    const uint32_t start = rig.clock.TickCount();
    probe->onPing = [this, &w, start, after, act = std::move(act)]() mutable {
      // Ends the chain once the run is over. Without this a ping would keep posting its successor
      // and the queue would never become empty.
      if (!w.m_bBusy) return;
      answeredAt.push_back(rig.clock.TickCount() - start);
      // The action is emptied before it is called, so it runs once even if it makes the window
      // handle another ping. With after = 8500 it waits for the first ping at 8500 ms or later.
      if (act && answeredAt.back() >= after) std::exchange(act, nullptr)();
      probe->PostMessage(ProbedRecognition::kPing, 0, 0);
    };
  }

  // Returns only when the whole run with its waits is finished, so pings and timers get their turn
  // inside this call.
  void PressNext(app::CUpdaterDlg& w) {
    w.SendMessage(fw::WM_COMMAND, fw::MakeCommand(app::IDC_NEXT, fw::BN_CLICKED), 0);
  }

  ProbedRecognition* probe = nullptr;
  sim::SimHidHeadset main;
  sim::SimHidHeadset module;
  std::vector<uint32_t> answeredAt;
};

constexpr uint32_t kNever = UINT32_MAX;

// The 6 s start wait and the module-open retries a second apart all keep the window answering: a
// module that shows up during either is found at the next try.
TEST_F(ModuleWaitTest, TheWindowAnswersThroughTheWaitsWhichKeepTheirLength) {
  // Times are in milliseconds on the rig's clock. After the 6000 ms start wait the tries come at
  // 7000, 8000 and 9000, so a module appearing at 8500 is found at 9000. If none comes, 6000 + 40
  // * 1000 = 46000 ms pass and the second half of the address stays empty.
  const struct {
    const char* what;
    uint32_t comesAt;  // from NEXT
    uint32_t waited;
    const char* address;
  } cases[] = {
      {"during the start wait", 0, 6000, "000102[030405] _ 060708[090A0B]"},
      {"during the retries", 8500, 9000, "000102[030405] _ 060708[090A0B]"},
      {"never", kNever, 6000 + 2 * 20 * 1000, "000102[030405] _ "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // main belongs to the fixture and outlives a case, so its log must be emptied or the count of
    // module-on commands below would include the previous run.
    main.log.clear();
    app::CUpdaterDlg& w = OnPage2WithModuleProduct();
    const uint32_t start = rig.clock.TickCount();
    // The module shows up as the real one does, a while after it was switched on.
    PingThroughTheWaits(w, c.comesAt, [&] { module.AttachTo(rig.hid, device::HID_MODULE_PRODUCT); });
    PressNext(w);
    ASSERT_FALSE(answeredAt.empty());
    EXPECT_LT(answeredAt.front(), 6000u) << "handled during the start wait";
    // Waits between tries last 1000 ms, so a ping within the last 1000 ms shows that messages were
    // still handled at the end: for 9000 that means 8000 or later.
    EXPECT_GE(answeredAt.back(), c.waited - 1000) << "handled during the last wait";
    EXPECT_EQ(rig.clock.TickCount() - start, c.waited);
    EXPECT_EQ(main.Count(io::HID_CMD_MODULE_ON, 0), 1);
    EXPECT_EQ(w.m_deviceSettings.m_strAddress, c.address);
    EXPECT_EQ(ShownPage(w), 3);
    // Removes both interfaces. Otherwise the next case would find the module from this one already
    // present.
    rig.hid.Clear();
  }
}

TEST_F(ModuleWaitTest, CommandsAndTheCloseAreRefusedAndTimersHeldThroughTheWaits) {
  const struct {
    const char* what;
    // 7500 lies between the tries at 7000 and 8000, so the action runs during a retry wait.
    uint32_t at;  // from NEXT
  } cases[] = {{"during the start wait", 0}, {"during the retries", 7500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    main.log.clear();
    app::CUpdaterDlg& w = OnPage2WithModuleProduct();
    // The checks inside the action would pass unnoticed if it never ran, so the flag is verified
    // after the run.
    bool acted = false;
    PingThroughTheWaits(w, c.at, [&] {
      acted = true;
      // A second NEXT from inside the first run. Had it started another run, the module-on command
      // would be counted twice below.
      PressNext(w);
      w.SendMessage(fw::WM_CLOSE, 0, 0);
      EXPECT_FALSE(w.HasEnded());
      EXPECT_EQ(w.CloseRefusal(), "the window is busy with the headset") << "what a refused close signal says";
      // A tick of the pair poll would close the handles the run talks through. It runs in real
      // time, as only the waits' hold may keep it back, and is due from now on.
      {
        // Real timers apply only while this one is set, so the rest of the run stays on the rig's
        // clock.
        fw::ScopedRealTimers real;
        probe->SetTimer(pages::recognition::kHidPairPollTimer, 1);
      }
      // Longer than the 1 ms interval, so the tick is due before the run continues and only the
      // hold can keep it from the page.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      module.AttachTo(rig.hid, device::HID_MODULE_PRODUCT);
    });
    PressNext(w);
    // Stopped as soon as the run returns, since the tick that was held back could be delivered
    // once the window is no longer busy.
    probe->KillTimer(pages::recognition::kHidPairPollTimer);
    EXPECT_TRUE(acted);
    EXPECT_EQ(main.Count(io::HID_CMD_MODULE_ON, 0), 1) << "NEXT started no second run";
    EXPECT_FALSE(w.HasEnded());
    // The refused close must not have saved anything either.
    EXPECT_FALSE(SettingsFile().has_value());
    EXPECT_EQ(probe->ticksWhileBusy, 0);
    EXPECT_EQ(w.m_deviceSettings.m_anHidVersion2, (std::array<int, 5>{3, 4, 5, 6, 7}));
    rig.hid.Clear();
  }
}

}  // namespace
