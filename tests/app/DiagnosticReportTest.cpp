// The diagnostic report's text, and the context-menu command that saves it.
#include <gtest/gtest.h>

#include <memory>
#include <algorithm>

#include "MainWindowFixture.h"
#include "ProgramVersionText.h"
#include "SimBlueCoreHeadset.h"
#include "app/DiagnosticReport.h"
#include "controls/DialogMessageBox.h"
#include "framework/TestSeams.h"
#include "io/ScopedUmask.h"
#include "resources/Menus.h"

namespace {

using app::ComposeDiagnosticReport;
using app::ManagerState;
using app::SystemState;

// Holds both PRETTY_NAME and NAME so that the tests can see the first one preferred: the report
// says "Debian GNU/Linux 12 (bookworm)", not "Debian GNU/Linux".
constexpr const char* kDebianRelease =
    "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n";

// A complete system state that tests take apart: they reset one member of a copy to see what the
// report does without it.
SystemState DebianOnPc() {
  SystemState system;
  system.kernel = platform::KernelIdentity{"Linux", "6.1.0-18-amd64", "#1 SMP Debian 6.1.76-1", "x86_64"};
  system.osRelease = kDebianRelease;
  system.usbDevices = {{0x1D6B, 0x0002, 0x0601, "1"}, {0x092B, 0x4D21, 0x0100, "1-2"}};
  // Two collections of one interface share its path; a Bluetooth HID device has no USB interface.
  system.hidInterfaces = {{"/dev/hidraw0", 0x092B, 0x4D21, 0xFF00, 1, 3},
                          {"/dev/hidraw0", 0x092B, 0x4D21, 0xFF00, 2, 3},
                          {"/dev/hidraw1", 0x046D, 0xB015, 0x0001, 6, -1}};
  return system;
}

// The part between "[Windows Information]\n" and the USB heading.
std::string SystemPart(const std::string& report) {
  // 22 is the length of the heading with its line feed, so the part starts at the "OS:" line.
  // Change the number together with the heading. The text must contain both headings, which holds
  // only when the kernel identity is set, since the failure line replaces the USB heading.
  const size_t start = report.find("[Windows Information]\n") + 22;
  return report.substr(start, report.find("[USB Information]\n") - start);
}

// Target, status and record product are three different values, so a mix-up between them would
// show.
TEST(DiagnosticReport, RecognisedDeviceGivesEveryBlockInItsLayout) {
  ManagerState manager{"Device recognised.", true, 0x4D10, 0xCD21};
  device::CDeviceSettings record;
  record.m_nProductId = 0x4D21;
  record.m_strAddress = "0013A1[2B3C4D]";
  record.m_strDeviceName = "Helmet";
  record.m_nVersionMajor = 4;
  record.m_nVersionMinor = 10;
  record.m_nSecondaryVersionType = 1;
  record.m_nSecondaryVersion = 2;

  // The whole text is compared, so a changed blank line or order fails too. Ids are four
  // upper-case hex digits without a prefix. The version numbers come from the start of the kernel
  // release: "6.1.0-18-amd64" gives 6, 1 and 0. "App Installed" depends on the pointer size of the
  // test build, hence the sizeof. The three HID entries yield a single MI_03 line.
  EXPECT_EQ(ComposeDiagnosticReport(manager, record, DebianOnPc()),
            "[Manager Information]\nStatus: Device recognised.\nVersion: " + testutil::ProgramVersionText() + "\n\n"
            "[Device Information]\nRecognized: 1\nTarget Device: 4D10\nUSB Status: CD21\n"
            "Recognized Device: 4D21\nBD Address: 0013A1[2B3C4D]\nHardwareVersion: \nDevice Name: Helmet\n"
            "Device Version: 4.10\nSecondary Version Type: 1\nSecondary Version: 2\n\n"
            "[Windows Information]\nOS: Debian GNU/Linux 12 (bookworm)\nOS Version: 12\nMajor Version: 6\n"
            "Minor Version: 1\nBuild Number: 0\nCSD Version: 6.1.0-18-amd64 #1 SMP Debian 6.1.76-1\n"
            "Windows: 64bits\nApp Installed: " +
                std::string(sizeof(void*) == 8 ? "64bit" : "32bit") +
                "\n\n[USB Information]\nUSB\\VID_1D6B&PID_0002&REV_0601\nUSB\\VID_092B&PID_4D21&REV_0100\n"
                "USB\\VID_092B&PID_4D21&MI_03\n");
}

// Ids keep their four digits at zero, and empty strings still get their labelled line. The search
// ends at the blank line after the device block, so the system and USB blocks are left to other
// tests.
TEST(DiagnosticReport, NoDeviceShowsTheEmptyRecord) {
  const std::string report = ComposeDiagnosticReport({"", false, 0, 0}, device::CDeviceSettings{}, {});
  EXPECT_NE(report.find("Status: \nVersion: " + testutil::ProgramVersionText() +
                        "\n\n[Device Information]\nRecognized: 0\nTarget Device: 0000\n"
                        "USB Status: 0000\nRecognized Device: 0000\nBD Address: \nHardwareVersion: \n"
                        "Device Name: \nDevice Version: 0.0\nSecondary Version Type: 0\nSecondary Version: 0\n\n"),
            std::string::npos)
      << report;
}

// An unset optional means that the question failed, which differs from a list with no entries.
TEST(DiagnosticReport, SystemOrBusThatCannotBeAskedLeavesOneLineInItsBlocksPlace) {
  SystemState noKernel = DebianOnPc();
  noKernel.kernel.reset();
  // The HID interfaces stay filled in here, yet no MI_ line is expected: without the USB list the
  // whole block shrinks to its failure line.
  SystemState noBus = DebianOnPc();
  noBus.usbDevices.reset();
  SystemState neither;
  const device::CDeviceSettings record;
  // The system block's line replaces the blank line and the USB heading too.
  EXPECT_TRUE(ComposeDiagnosticReport({}, record, noKernel)
                  .ends_with("[Windows Information]\nFailed to get information\n"
                             "USB\\VID_1D6B&PID_0002&REV_0601\nUSB\\VID_092B&PID_4D21&REV_0100\n"
                             "USB\\VID_092B&PID_4D21&MI_03\n"));
  EXPECT_TRUE(ComposeDiagnosticReport({}, record, noBus)
                  .ends_with("App Installed: " + std::string(sizeof(void*) == 8 ? "64bit" : "32bit") +
                             "\n\n[USB Information]\nFailed to get information\n"));
  EXPECT_TRUE(ComposeDiagnosticReport({}, record, neither)
                  .ends_with("\n\n[Windows Information]\nFailed to get information\nFailed to get information\n"));
}

// Each array supplies major, minor, type and secondary number in that order. The 9 in the fifth
// place must not appear. Unlike the panel, the report prints the type as a raw number and shows
// both versions even where a part is 0.
TEST(DiagnosticReport, TwoInterfaceProductsShowBothVersions) {
  device::CDeviceSettings record;
  record.m_anHidVersion1 = {1, 5, 0, 0, 9};
  record.m_anHidVersion2 = {1, 6, 2, 3, 9};
  record.m_nVersionMajor = 7;  // not shown for these products
  for (int product : {0x4210, 0x2030, 0x4530}) {
    record.m_nProductId = product;
    const std::string report = ComposeDiagnosticReport({}, record, DebianOnPc());
    EXPECT_NE(report.find("Device Version 01: 1.5\nSecondary Version Type 01: 0\nSecondary Version 01: 0\n"
                          "Device Version 02: 1.6\nSecondary Version Type 02: 2\nSecondary Version 02: 3\n\n"
                          "[Windows Information]\n"),
              std::string::npos)
        << report;
  }
  // The panel reads this product's version from the HID arrays, but the report takes it from the
  // record: major 7 and the untouched minor 0 give "7.0".
  record.m_nProductId = 0x5345;  // a HID product outside the family has one version
  EXPECT_NE(ComposeDiagnosticReport({}, record, DebianOnPc()).find("\nDevice Version: 7.0\n"), std::string::npos);
}

// Each case pairs a kernel identity with an os-release text and gives the expected start of the
// system block. A prefix is enough, because "App Installed" follows and depends on the build.
TEST(DiagnosticReport, SystemLinesFromKernelAndDistribution) {
  struct Case {
    const char* what;
    platform::KernelIdentity kernel;
    std::optional<std::string> osRelease;
    const char* expected;
  };
  // Numbers are read up to the first character that is not a digit, so '22.04' gives 22; a missing
  // one gives 0 and one too large for an int stops at 2147483647. The word size comes from the
  // machine name: i686 and armv7l are 32 bits, aarch64 and s390x are 64. An empty build line
  // leaves no trailing blank in "CSD Version".
  const Case cases[] = {
      {"single quotes, dotted version, no build line, 32-bit machine",
       {"Linux", "5.15.0-91-generic", "", "i686"},
       "NAME='Ubuntu'\r\nVERSION_ID='22.04'\r\n",
       "OS: Ubuntu\nOS Version: 22\nMajor Version: 5\nMinor Version: 15\nBuild Number: 0\n"
       "CSD Version: 5.15.0-91-generic\nWindows: 32bits\n"},
      {"escapes inside double quotes, no version id, short release",
       {"Linux", "6.8", "#2", "aarch64"},
       "ID=x\nPRETTY_NAME=\"My \\\"Box\\\"\"\n",
       "OS: My \"Box\"\nOS Version: 0\nMajor Version: 6\nMinor Version: 8\nBuild Number: 0\n"
       "CSD Version: 6.8 #2\nWindows: 64bits\n"},
      {"a backslash inside single quotes is a backslash",
       {"Linux", "6.1", "", "x86_64"},
       "NAME='Corvale\\nLinux'\n",
       "OS: Corvale\\nLinux\n"},
      {"no os-release: the kernel's name",
       {"Linux", "4.19.250", "#1", "armv7l"},
       std::nullopt,
       "OS: Linux\nOS Version: 0\nMajor Version: 4\nMinor Version: 19\nBuild Number: 250\n"
       "CSD Version: 4.19.250 #1\nWindows: 32bits\n"},
      {"a key that only starts alike, an unterminated quote, an unquoted value, an overlong number",
       {"Linux", "99999999999.1.2", "", "s390x"},
       "PRETTY_NAMES=wrong\nPRETTY_NAME=\"Open\nVERSION_ID=41\n",
       "OS: Open\nOS Version: 41\nMajor Version: 2147483647\nMinor Version: 1\nBuild Number: 2\n"
       "CSD Version: 99999999999.1.2\nWindows: 64bits\n"},
  };
  for (const Case& c : cases) {
    SystemState system;
    system.kernel = c.kernel;
    system.osRelease = c.osRelease;
    const std::string part = SystemPart(ComposeDiagnosticReport({}, {}, system));
    EXPECT_TRUE(part.starts_with(c.expected)) << c.what << "\n" << part;
  }
}

// A std::tm counts years from 1900 and months from 0, so this is 31 January 2024. The single-digit
// month, minute and second show the zero padding: 5 and 9 become "05" and "09". The folder keeps
// its trailing slash, and a name without a slash has an empty folder.
TEST(DiagnosticReport, FileNameAndFolder) {
  std::tm time{};
  time.tm_year = 2024 - 1900;
  time.tm_mon = 0;
  time.tm_mday = 31;
  time.tm_hour = 23;
  time.tm_min = 5;
  time.tm_sec = 9;
  EXPECT_EQ(app::DiagnosticLogFileName(time), "20240131230509_DiagnosticLog.kelnulog");
  EXPECT_EQ(app::FolderOf("/home/u/logs/x.kelnulog"), "/home/u/logs/");
  EXPECT_EQ(app::FolderOf("/x.kelnulog"), "/");
  EXPECT_EQ(app::FolderOf("x.kelnulog"), "");
}

// --- The menu command on the main window ---------------------------------------------------------

class DiagnosticLogCommand : public testing_app::StartedMainWindowTest {
 protected:
  // The base set-up runs first, then a simulated headset is plugged in so that the report has a
  // USB device to list.
  void SetUp() override {
    StartedMainWindowTest::SetUp();
    usb_.Attach("1-2", std::make_shared<sim::SimBlueCoreHeadset>());
  }
  // Sends the command as the menu would. The checks follow directly, so the dialog and the writing
  // must be over when SendMessage returns.
  void Choose() { W().SendMessage(fw::WM_COMMAND, fw::MakeCommand(res::ID_MENU_DIAGNOSTIC_LOG, 0), 0); }

  // The order of these members matters: useSystem_ is built from system_, so system_ has to be
  // constructed before it and destroyed after it. The fixed identity keeps the report independent
  // of the machine that runs the tests.
  platform::FixedSystemInfo system_{platform::KernelIdentity{"Linux", "6.1.0", "#1", "x86_64"}, kDebianRelease};
  platform::SystemInfo::Scoped useSystem_{system_};
  fw::FileDialogScript dialogs_;
};

// The two conditions are tried one at a time: the busy hold is released before the page list is
// marked open, so each must block the command alone. A single check at the end covers both, as no
// dialog may have been requested by either.
TEST_F(DiagnosticLogCommand, RefusedWhileBusyOrWithThePageListOpen) {
  pages::BusyHold busy = W().HoldBusy();
  Choose();
  busy.Release();
  W().m_bPageListOpen = true;
  Choose();
  W().m_bPageListOpen = false;
  EXPECT_TRUE(dialogs_.Requests().empty());
}

TEST_F(DiagnosticLogCommand, CancelledDialogWritesNothing) {
  dialogs_.Cancel();
  Choose();
  ASSERT_EQ(dialogs_.Requests().size(), 1u);
  const fw::FileDialogRequest& request = dialogs_.Requests()[0];
  EXPECT_TRUE(request.save);
  // With no folder remembered yet, the dialog starts in the image folder.
  EXPECT_EQ(request.folder, ImageFolder() + "/");
  EXPECT_EQ(request.filter, "Diagnostic Log Files(*.kelnulog)|");
  EXPECT_EQ(request.defaultExt, "");
  const std::string& name = request.defaultName;
  // 37 is 14 digits of date and time plus the 23 characters of "_DiagnosticLog.kelnulog". The size
  // is tested first, so begin() + 14 is within the string when the digits are checked.
  EXPECT_TRUE(name.size() == 37 && name.ends_with("_DiagnosticLog.kelnulog") &&
              std::all_of(name.begin(), name.begin() + 14, [](char c) { return c >= '0' && c <= '9'; }))
      << name;
  EXPECT_EQ(W().m_strCurrentPath, "");
  // `ls -A` lists hidden entries too, so the shell test succeeds with status 0 only if the folder
  // is empty.
  EXPECT_EQ(std::system(("test -z \"$(ls -A '" + ImageFolder() + "')\"").c_str()), 0) << "a file was written";
}

// The device is recognised as 0x4D10 while the record says 0x4D21, so the file shows which value
// feeds the target and status lines and which the recognised device.
TEST_F(DiagnosticLogCommand, ChosenFileGetsTheReportWithCrLfAndItsFolderIsRemembered) {
  Recognise(W(), 0x4D10);
  W().m_deviceSettings.m_nProductId = 0x4D21;
  W().m_deviceSettings.m_strDeviceName = "Helmet";
  W().m_staticStatusText.SetWindowText("Ready.");
  hid_.Add(0x092B, 0x4D21);
  const std::string path = folder_ + "/report.kelnulog";
  dialogs_.Choose(path);
  {
    // With mask 027 a new file asked for with 0666 ends up as 0640, the mode checked below. The
    // inner block puts the old mask back before the rest of the test runs.
    testing_io::ScopedUmask mask(027);
    Choose();
  }

  const std::optional<std::string> file = io::ReadWholeFile(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(testing_io::ModeOf(path), 0640u) << "as private as the umask makes new files";
  EXPECT_TRUE(file->starts_with("[Manager Information]\r\nStatus: Ready.\r\nVersion: " + testutil::ProgramVersionText() +
                                "\r\n\r\n"
                                "[Device Information]\r\nRecognized: 1\r\nTarget Device: 4D10\r\n"
                                "USB Status: 4D10\r\nRecognized Device: 4D21\r\n"))
      << *file;
  EXPECT_NE(file->find("Device Name: Helmet\r\n"), std::string::npos);
  EXPECT_NE(file->find("OS: Debian GNU/Linux 12 (bookworm)\r\n"), std::string::npos);
  EXPECT_NE(file->find("[USB Information]\r\nUSB\\VID_092B&PID_4D21&REV_"), std::string::npos) << *file;
  EXPECT_NE(file->find("USB\\VID_092B&PID_4D21&MI_00\r\n"), std::string::npos) << *file;
  // The composed text has bare line feeds, so the carriage returns are added on the way to the
  // file. Each line feed is checked, not just those in the fragments above.
  for (size_t i = 0; i < file->size(); ++i) {
    if ((*file)[i] == '\n') {
      ASSERT_TRUE(i > 0 && (*file)[i - 1] == '\r') << "a bare line feed at " << i;
    }
  }
  EXPECT_EQ(W().m_strCurrentPath, folder_ + "/");

  // The next dialog opens there, and the settings file keeps the folder for the next run.
  dialogs_.Cancel();
  // The cancelled second dialog only serves to record which folder it was opened with.
  Choose();
  ASSERT_EQ(dialogs_.Requests().size(), 2u);
  EXPECT_EQ(dialogs_.Requests()[1].folder, folder_ + "/");
  ASSERT_TRUE(W().SaveSettingsFile());
  EXPECT_NE(SettingsFile().value_or("").find(folder_ + "/"), std::string::npos);
}

// A remembered folder that is gone (removed, or on a drive taken away) would leave the dialog in the
// process's working folder: it opens in the home folder instead, and speaks the UI language.
TEST_F(DiagnosticLogCommand, AFolderThatIsGoneGivesWayToTheHomeFolderAndTheDialogSpeaksTheUiLanguage) {
  // The folder has to exist: a home that was missing as well could not show that the fallback was
  // taken.
  const std::string home = folder_ + "/home";
  ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
  // The value is copied because setenv may invalidate the pointer from getenv. The pointer itself
  // is used afterwards only to tell whether HOME was set at all.
  const char* before = std::getenv("HOME");
  const std::string previous = before ? before : "";
  setenv("HOME", home.c_str(), 1);
  W().m_strCurrentPath = folder_ + "/gone/";
  W().m_nLanguage = 2;
  dialogs_.Cancel();
  Choose();
  // HOME is restored before the assertions, since a failing ASSERT leaves the function at once and
  // would pass the changed value on to later tests.
  if (before) {
    setenv("HOME", previous.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
  ASSERT_EQ(dialogs_.Requests().size(), 1u);
  EXPECT_EQ(dialogs_.Requests()[0].folder, home + "/");
  EXPECT_EQ(dialogs_.Requests()[0].locale, "de");
}

// The "missing" folder is never created, so opening the file fails after the dialog has accepted
// the path.
TEST_F(DiagnosticLogCommand, UnwritableChoiceSaysSoAndTheFolderIsRemembered) {
  const std::string path = folder_ + "/missing/report.kelnulog";
  dialogs_.Choose(path);
  // The answer to the message box is scripted before the command is sent, because the box appears
  // while Choose is still running.
  fw::ModalScript script;
  script.Press(fw::IDOK);
  Choose();
  EXPECT_FALSE(io::ReadWholeFile(path));
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Last().Text(controls::IDC_MESSAGE_TEXT), "Cannot open file");
  // The folder is taken from the chosen path whether or not the write succeeds, so it is
  // remembered here although it does not exist.
  EXPECT_EQ(W().m_strCurrentPath, folder_ + "/missing/");
}

}  // namespace
