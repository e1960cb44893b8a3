/*
 * Maps the result code of a recognition run to a status message, a message box and the next wizard
 * page, all sent through the ReportTarget with nothing kept between calls. ReportRecognition picks
 * the branch by state, and its two success states go on to ReportFound, which picks again by the
 * return code. A status message is built by a small lambda that runs once per interface language,
 * so the USB status is read before it and is the same in each translation. A box is modal and uses
 * just the language current when it opens, so a status line set after it changes only once the
 * user has closed it.
 */
#include "pages/recognition/RecognitionReport.h"

#include "device/ModelNames.h"
#include "device/UsbIdentities.h"
#include "localization/DeviceAccessTexts.h"
#include "headset/RecognitionStates.h"
#include "localization/MakerAddresses.h"
#include "localization/PageNumbers.h"
#include "localization/RecognitionPageTexts.h"
#include "localization/SafeFormat.h"
#include "localization/SharedTexts.h"
#include "localization/StatusTexts.h"
#include "localization/WriteBackTexts.h"
#include "platform/Shell.h"

namespace pages::recognition {

namespace {

// Return codes above this stand for "saved on a settings page, then go on to code - 100".
constexpr int kAfterSaveCodeBase = 100;

using ReasonText = std::string (*)(int language);

// Null means there is nothing to add, and ReportFound uses it as the test for the failure path. A
// new WriteBack value would count as "nothing to add" until it gets a case here.
ReasonText WriteBackReason(headset::WriteBack writeBack) {
  switch (writeBack) {
    case headset::WriteBack::kNotWritten: return text::GetSettingsNotWrittenText;
    case headset::WriteBack::kDiffers: return text::GetSettingsDifferText;
    default: return nullptr;
  }
}

// "Firmware restored successfully. Settings not written to the device": the step that preceded
// the recognition did succeed, the settings it was to put back did not.
void ShowWriteBackFailure(ReportTarget& target, int page, ReasonText reason) {
  const int usb = target.UsbStatus();
  target.ShowStatus(text::InEveryLanguage([&](int language) {
                      return text::Format("%s. %s", text::GetPageSuccessText(page, usb, language), reason(language));
                    }),
                    true);
}

// The return code is tested in order: above 100, then the range of wizard pages from the firmware
// update on, then everything else, which lands on the firmware update page. A write-back failure
// is reported in the first two cases only.
void ReportFound(int state, int returnPage, ReportTarget& target, headset::WriteBack writeBack) {
  target.StopHidPairPoll();
  const ReasonText writeBackFailure = WriteBackReason(writeBack);
  // A code of 105 leads to page 5 (105 - 100). The code 100 itself is not above the base and goes
  // on to the range test below.
  if (returnPage > kAfterSaveCodeBase) {
    target.GoToPage(returnPage - kAfterSaveCodeBase);
    const int usb = target.UsbStatus();
    if (writeBackFailure) return ShowWriteBackFailure(target, wizard::PAGE_DEVICE_SETTING, writeBackFailure);
    // Outside DFU mode the status that GoToPage has just put up is left standing.
    if (!device::IsDfuMode(usb)) return;
    // Read after the move, so the text is about the page now shown and the instruction about the
    // one after it.
    const int page = target.CurrentPage();
    target.ShowStatus(text::InEveryLanguage([&](int language) {
                        // The success text is itself the format here and the next page's
                        // instruction is its argument, so a translation may hold at most one %s.
                        return text::Format(text::GetPageSuccessText(page, usb, language),
                                            text::GetPageInstructionText(page + 1, usb, language));
                      }),
                      true);
    return;
  }
  if (returnPage >= wizard::PAGE_FIRMWARE_UPDATE && returnPage <= wizard::LAST_PAGE) {
    // The move leaves the status line alone because one of the two messages below is about to
    // replace it.
    target.GoToPageKeepingStatus(returnPage);
    if (writeBackFailure) return ShowWriteBackFailure(target, returnPage, writeBackFailure);
    const int usb = target.UsbStatus();
    target.ShowStatus(
        text::InEveryLanguage([&](int language) { return text::GetPageSuccessText(returnPage, usb, language); }),
        false);
    return;
  }
  const int usb = target.UsbStatus();
  const text::LocalizedText status = text::InEveryLanguage([&](int language) {
    // The DFU headline is formatted twice: "%%s" comes out of the first pass as "%s", giving "mode
    // text. %s", and the second pass puts the instruction there. The success text already carries
    // its own place for it.
    const std::string headline =
        state == headset::RECOGNIZE_OK ? text::GetPageSuccessText(wizard::PAGE_RECOGNITION, usb, language)
                              : text::Format("%s. %%s", text::GetFirmwareManagementModeText(language));
    return text::Format(headline, text::GetPageInstructionText(wizard::PAGE_FIRMWARE_UPDATE, 0, language));
  });
  target.GoToPageKeepingStatus(wizard::PAGE_FIRMWARE_UPDATE);
  target.ShowStatus(status, device::IsDfuMode(usb));
}

// The failure headline of page 2 and a reason, in every language.
template <typename Reason>
text::LocalizedText FailureStatus(ReportTarget& target, const char* format, Reason&& reason) {
  const int usb = target.UsbStatus();
  return text::InEveryLanguage([&](int language) {
    return text::Format(format, text::GetPageFailureText(wizard::PAGE_RECOGNITION, usb, language), reason(language));
  });
}

// A warning with OK and "Send email"; the latter opens a mail to technical support.
void WarnWithMailOption(ReportTarget& target, const std::string& message) {
  // "Send email" takes the place of the Cancel button. RunBox returns true for Cancel, so true
  // opens the mail and OK does nothing more.
  const int language = target.Language();
  const ReportBox box{message, true, text::GetSendEmailText(language), text::GetOkText(language), 520, 180};
  if (target.RunBox(box)) platform::Shell::Get().Open(std::string("mailto:") + text::kSupportMailAddress);
}

void ReportInterfaceCount(int state, ReportTarget& target) {
  // The two "obtained" states differ from the two "found" states in the wording of the box and in
  // the "[2]" at the end of the status line. The state itself is passed on, so that the text
  // functions can tell fewer from more.
  const bool obtained = state == headset::RECOGNIZE_FEWER_INTERFACES_OBTAINED || state == headset::RECOGNIZE_MORE_INTERFACES_OBTAINED;
  WarnWithMailOption(target, text::GetInterfaceCountErrorText(obtained, state, target.Language()));
  target.ShowStatus(FailureStatus(target, obtained ? "%s. %s" : "%s. %s [2]",
                                  [&](int language) { return text::GetUsbInterfaceCountText(state, language); }),
                    true);
  target.GoToSelectionPage();
}

void ReportProvisioned(ReportTarget& target) {
  target.ShowStatus(text::InEveryLanguage([](int language) {
                      return text::Format("%s. %s", text::GetDeviceActivatedText(language),
                                          text::GetPageInstructionText(wizard::PAGE_RECOGNITION, 1, language));
                    }),
                    false);
  // The page's instruction is switched to the same variant as the steps in the box, so the user
  // still has those steps in view after closing it.
  target.SetInstructionVariant(text::kUnplugUsbVariant);
  const int language = target.Language();
  target.RunBox({text::Format(text::GetProvisionedText(language),
                              text::GetProvisioningStepsText(text::kUnplugUsbVariant, language)),
                 false, std::nullopt, text::GetOkText(language), 550, 290});
}

// The reason for refused access comes before settings still owed: kBusy together with kNotWritten
// gives the busy text.
ReasonText NoDeviceReason(platform::DeviceAccess access, headset::WriteBack writeBack) {
  switch (access) {
    case platform::DeviceAccess::kAccessDenied: return text::GetNoPermissionText;
    case platform::DeviceAccess::kBusy: return text::GetDeviceBusyText;
    default:
      // Settings still owed to a device that has not come back: NEXT writes them once it has.
      return writeBack == headset::WriteBack::kNotWritten ? text::GetSettingsNotWrittenText
                                                          : text::GetCannotOpenUsbText;
  }
}

}  // namespace

void ReportRecognition(int state, int returnPage, bool interactive, ReportTarget& target,
                       platform::DeviceAccess access, headset::WriteBack writeBack,
                       const std::string& unusableLibraries) {
  switch (state) {
    case headset::RECOGNIZE_OK:
    case headset::RECOGNIZE_DFU_MODE:
      ReportFound(state, returnPage, target, writeBack);
      return;
    case headset::RECOGNIZE_NO_DEVICE: {
      const ReasonText reason = NoDeviceReason(access, writeBack);
      target.ShowStatus(FailureStatus(target, "%s. %s",
                                      [&](int language) {
                                        // Unloadable libraries override the reason chosen above,
                                        // since without them the access result says nothing about
                                        // the device.
                                        return unusableLibraries.empty()
                                                   ? reason(language)
                                                   : text::Format(text::GetLibraryMissingText(language), unusableLibraries);
                                      }),
                        true);
      return;
    }
    case headset::RECOGNIZE_CARD_FILE_MISSING:
      target.ShowStatus(FailureStatus(target, "%s. %s", text::GetCheckSdCardText), true);
      return;
    case headset::RECOGNIZE_PROVISIONED:
      // A run that is not interactive changes nothing here, the status line included; the
      // interface-count states below behave the same.
      if (interactive) ReportProvisioned(target);
      return;
    case headset::RECOGNIZE_FEWER_INTERFACES_OBTAINED:
    case headset::RECOGNIZE_MORE_INTERFACES_OBTAINED:
    case headset::RECOGNIZE_FEWER_INTERFACES_FOUND:
    case headset::RECOGNIZE_MORE_INTERFACES_FOUND:
      if (interactive) ReportInterfaceCount(state, target);
      return;
    // Unlike the interface counts, this state and the default one show their box even when the run
    // is not interactive.
    case headset::RECOGNIZE_INTERFACE_PROBLEM:
      WarnWithMailOption(target, text::GetUsbInterfaceProblemText(target.Language()));
      target.ShowStatus(FailureStatus(target, "%s. %s", text::GetOddUsbInterfaceText), true);
      target.GoToSelectionPage();
      return;
    // Takes every remaining state, so a new result code is reported as another device, with the
    // model name of the current target, until it gets a case of its own.
    default: {
      const int language = target.Language();
      const std::string model = device::GetModelName(target.DeviceTarget(), false);
      target.RunBox({text::Format(text::GetOtherDeviceText(language), model),
                     true, std::nullopt, text::GetOkText(language), 440, 130});
      target.GoToSelectionPage();
      return;
    }
  }
}

}  // namespace pages::recognition
