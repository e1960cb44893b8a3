/*
 * Finds out whether the server still has the firmware version archived for the connected device,
 * shows the archived settings and downloads the image to restore. ResetRestorePage arms a timer;
 * when it fires, the archive is read into m_archivedSettings, then the Revisions list is fetched
 * and scanned, and each outcome ends in FinishLookup. m_job carries the found flag, the file name
 * and the language variants on to StartRestore; the voice-prompt box holds the variants in the
 * same order, so one index serves both. A downloaded image goes to the update page together with
 * the busy hold. RefreshRestorePage rebuilds the page from this state in the current language.
 */
#include "firmware/restore/DialogFirmwareRestore.h"

#include <algorithm>
#include <ctime>
#include <initializer_list>

#include "app/UpdaterDlg.h"
#include "device/FirmwareVersionForms.h"
#include "device/ModelNames.h"
#include "device/RadioServices.h"
#include "device/RestoreSummaryTables.h"
#include "device/SettingsPages.h"
#include "firmware/formats/RevisionsList.h"
#include "firmware/formats/SettingsArchive.h"
#include "firmware/update/DialogFirmwareUpdate.h"
#include "framework/Font.h"
#include "io/AtomicFile.h"
#include "io/Blanks.h"
#include "io/Download.h"
#include "localization/FirmwareTexts.h"
#include "localization/LanguageNames.h"
#include "localization/MainWindowTexts.h"
#include "localization/PageNumbers.h"
#include "localization/RestoreTexts.h"
#include "localization/SafeFormat.h"
#include "localization/ServerFailureTexts.h"
#include "localization/SettingVocabulary.h"
#include "localization/SettingsPageTexts.h"
#include "localization/SharedTexts.h"
#include "localization/StatusTexts.h"
#include "platform/Paths.h"
#include "resources/PageTemplates.h"
#include "settings/archived/ArchivedSettingsList.h"

namespace firmware {

namespace {

constexpr unsigned kLookupDelayMs = 500;
constexpr const char* kRestoreImageExtension = "img";
// 1,048,576 bytes, the limit given to the archive read.
constexpr size_t kArchiveMaxBytes = 1u << 20;
// The buffer is one byte larger, for the terminating zero.
constexpr int kDateTextMax = 127;
// The list's columns: label, ":" and value.
constexpr std::array<int, 3> kListColumnWidths = {322, 11, 177};
// FM view: odd presets stand in the left column, indented by this many blanks.
constexpr int kFmLeftColumnIndent = 25;

// The archive time in local time with the language's pattern; empty when it cannot be written.
std::string FormatArchiveTime(int64_t archived, int language) {
  const std::time_t time = static_cast<std::time_t>(archived);
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return {};
  char buffer[kDateTextMax + 1] = {};
  const std::string pattern = text::GetDateTimeFormatText(language);
  // strftime returns 0 when the text does not fit, and the buffer's content is then unspecified,
  // so it must not be used.
  if (std::strftime(buffer, sizeof buffer, pattern.c_str(), &local) == 0) return {};
  return std::string(io::Trim(buffer));
}

std::string OnOff(bool on, int language) {
  return on ? text::GetEnabledText(language) : text::GetDisabledText(language);
}

// "  87.5 MHz": frequencies below 100 MHz are padded to the width of the others.
std::string PresetFrequencyText(int tenKiloHertz) {
  // Presets are stored in steps of 10 kHz: 8750 is shown as 87.5 with two blanks before it, 10170
  // as 101.7 without.
  return text::Format("%s%0.1f MHz", tenKiloHertz < 10000 ? "  " : "", tenKiloHertz / 100.0);
}

struct PairText {
  std::string label;
  std::string value;
};

// Turns one kind of summary row into its label and value in the given language. Settings stored as
// "off" flags are inverted here, so that the page consistently reports whether the feature is on.
PairText DescribePair(device::SummaryPair pair, const device::CDeviceSettings& s, int lang) {
  using P = device::SummaryPair;
  // Adds the colon that the vocabulary rows lack. The channel timeout builds its own label because
  // it has a blank before the colon.
  const auto label = [lang](const text::VocabularyRow& row) {
    return text::Format("%s:", text::VocabularyText(row, lang));
  };
  switch (pair) {
    case P::kVoxPhone: return {label(text::g_strVoxPhone), OnOff(s.m_bHandsfreeVox, lang)};
    case P::kVoxIntercom: return {label(text::g_strVoxIntercom), OnOff(s.m_bIntercomVox, lang)};
    // The flag means "EDR off" on every firmware band, as recognition and the settings panel read it.
    case P::kEdr: return {label(text::g_strEnhancedDataRate), OnOff(!s.m_bEdrOff, lang)};
    case P::kPlc: return {label(text::g_strPacketLossConcealment), OnOff(s.m_bPlc, lang)};
    case P::kHighQualityA2dp: return {label(text::g_strHighQualityA2dp), OnOff(s.m_bBitpoolRate, lang)};
    case P::kMicrophoneBoost: return {label(text::g_strMicrophoneBoosting), OnOff(s.m_bMicrophoneBoost, lang)};
    case P::kSidetone: return {label(text::g_strSidetone), OnOff(s.m_bSidetone, lang)};
    // Only 1 reads as switched off; any other number an archive holds reads as on.
    case P::kNoiseControl: return {label(text::g_strAmbientNoise), OnOff(s.m_bNoiseControlOff != 1, lang)};
    case P::kAutoGainControl: return {label(text::g_strAutoGainControl), OnOff(s.m_bAutoGainControlOff != 1, lang)};
    case P::kRadioTransmitGain:
      // The stored gain is not itself a position in the list of words; TransmitGainToIndex maps it
      // to one.
      return {label(text::g_strRadioTransmitGain),
              text::VocabularyItem(text::g_strLowMediumHigh, lang, device::TransmitGainToIndex(s.m_nRadioTransmitGain))};
    case P::kAudioChannelTimeout:
      return {text::Format("%s :", text::VocabularyText(text::g_strAudioChannelTimeout, lang)),
              text::Format("%d %s", s.m_nAudioChannelTimeout, text::GetSecondsText(lang))};
  }
  // Reached for a pair that has no case above; its row gets an empty label and value.
  return {};
}

}  // namespace

CDialogFirmwareRestore::CDialogFirmwareRestore() : CWizardPage(res::FirmwareRestoreTemplate()) {
  BindControl(IDC_RESTORE_TITLE, m_staticTitle);
  BindControl(IDC_RESTORE_VERSION_LABEL, m_staticVersionLabel);
  BindControl(IDC_RESTORE_VERSION, m_staticVersion);
  BindControl(IDC_RESTORE_VOICE_PROMPT, m_comboVoicePrompt);
  BindControl(IDC_RESTORE_VOICE_PROMPT_LABEL, m_staticVoicePromptLabel);
  BindControl(IDC_RESTORE_DATE_LABEL, m_staticDateLabel);
  BindControl(IDC_RESTORE_DATE, m_staticDate);
  // The control numbers alternate between label and value: pair 0 uses the first two, pair 3 the
  // first plus 6 and plus 7. The page template must keep this run unbroken.
  for (int i = 0; i < kPairCount; ++i) {
    BindControl(IDC_RESTORE_FIRST_PAIR + 2 * i, m_astaticPairLabel[size_t(i)]);
    BindControl(IDC_RESTORE_FIRST_PAIR + 2 * i + 1, m_astaticPairValue[size_t(i)]);
  }
  BindControl(IDC_RESTORE_ARCHIVED_SETTINGS, m_listArchivedSettings);
  // Labels, colons, values.
  m_listArchivedSettings.SetReading({[this] { return Language(); }, [this](int column) {
                                       if (column == 0) return text::GetGridSettingColumnText(Language());
                                       if (column == 2) return text::GetGridValueColumnText(Language());
                                       // The middle column holds just colons and has no name to
                                       // give.
                                       return std::string();
                                     }});
}

CDialogFirmwareRestore::~CDialogFirmwareRestore() = default;

// Without a main window this falls back to language 0, so the text lookups still get a number.
int CDialogFirmwareRestore::Language() const {
  const app::CUpdaterDlg* main = MainWindow();
  return main ? main->m_nLanguage : 0;
}

// Gives 0 when there is no main window, as Language does.
int CDialogFirmwareRestore::Target() const {
  const app::CUpdaterDlg* main = MainWindow();
  return main ? main->m_nDeviceTarget : 0;
}

bool CDialogFirmwareRestore::OnInitDialog() {
  CWizardPage::OnInitDialog();
  const fw::Font bold = GetFont().WithWeight(fw::FW_BOLD);
  for (fw::Window* control :
       std::initializer_list<fw::Window*>{&m_staticTitle, &m_staticVersionLabel, &m_staticVersion,
                                          &m_comboVoicePrompt, &m_staticVoicePromptLabel, &m_staticDateLabel,
                                          &m_staticDate, &m_listArchivedSettings}) {
    control->SetFont(bold, true);
  }
  for (int i = 0; i < kPairCount; ++i) {
    m_astaticPairLabel[size_t(i)].SetFont(bold, true);
    m_astaticPairValue[size_t(i)].SetFont(bold, true);
  }
  m_comboVoicePrompt.SetAccessibleLabel(&m_staticVoicePromptLabel);  // named for a screen reader
  m_staticVersion.SetAccessibleLabel(&m_staticVersionLabel);
  m_staticDate.SetAccessibleLabel(&m_staticDateLabel);
  // Until a lookup has run, RefreshRestorePage hides the archive's controls instead of filling
  // them.
  m_bArchiveChecked = false;
  for (int column = 0; column < int(kListColumnWidths.size()); ++column) {
    m_listArchivedSettings.InsertColumn(column, "", fw::LVCFMT_LEFT, kListColumnWidths[size_t(column)]);
  }
  SetListColumnWidths();
  return true;
}

void CDialogFirmwareRestore::SetListColumnWidths() {
  for (int column = 0; column < int(kListColumnWidths.size()); ++column) {
    m_listArchivedSettings.SetColumnWidth(column, kListColumnWidths[size_t(column)]);
  }
}

std::string CDialogFirmwareRestore::GetTitleText() const { return text::GetBackupFirmwareInfoText(Language()); }

std::vector<const fw::Window*> CDialogFirmwareRestore::OutcomesOnShow() const {
  // The version stands either in the caption or in its own field, and the one that carries the
  // number is reported. The date field is left out while the FM view uses it for the radio region.
  const fw::Window* version = VersionInCaption() ? &m_staticVersionLabel : &m_staticVersion;
  return Showing({version, m_bDateOnShow ? &m_staticDate : nullptr, m_job.ShownPrompt()});
}

// --- Entry and lookup ---------------------------------------------------------------------------

void CDialogFirmwareRestore::ResetPages() {
  device::ClearSettingsPages(m_nSettingsPageCount, m_anSettingsPages, m_nSettingsPageSel);
  if (app::CUpdaterDlg* main = MainWindow()) main->ClosePageList();
}

// Starts the page afresh: clears the previous job, its variants and its tabs, then arms the timer
// that leads to LookUpArchivedFirmware. showStatus decides whether a successful lookup puts its
// own message in the status line or leaves the earlier one there.
void CDialogFirmwareRestore::ResetRestorePage(bool showStatus) {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  m_bArchiveChecked = false;
  m_bShowStatus = showStatus;
  main->m_nProgress = -1;
  ResetPages();
  m_job.Reset(wizard::PAGE_FIRMWARE_RESTORE);
  // Provisional: the lookup overwrites it with what the archive, and then the server's list,
  // yields. Until then DescribeFrame reports the page as found.
  m_job.m_bFound = true;
  m_comboVoicePrompt.ResetContent();
  m_serverFetch.StartAfter(TIMER_RESTORE_LOOKUP, kLookupDelayMs);
  main->RefreshControls();
  // Off until the lookup has filled the page, so that no half-built page shows.
  SetRedraw(false);
  // With m_bArchiveChecked false this only hides the archive's controls and returns before its own
  // SetRedraw(true), so drawing stays off until FinishLookup.
  RefreshRestorePage();
}

// Returns 1 when the model's archive was read, is complete and holds a version not below the
// product's minimum for a restore, otherwise 0. The outcome is also left in m_bArchiveChecked and
// m_archivedSettings, which the rest of the page works from.
int CDialogFirmwareRestore::ReadSettingsArchive() {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return 0;
  const std::string folder = platform::Paths::Get().ImageFolder();
  if (folder.empty()) return 0;
  // Set as soon as there is a folder to look in, whatever the read yields. The refresh then takes
  // its full path, and the job's found flag decides what stays visible.
  m_bArchiveChecked = true;
  const std::string model = device::GetModelName(main->m_nDeviceTarget, true);
  if (model.empty()) return 0;
  const std::optional<std::string> text =
      io::ReadWholeFile(folder + "/" + model + "." + kSettingsArchiveExtension, kArchiveMaxBytes);
  if (!text) return 0;
  // Words the archive does not hold keep the device's own values, never what an earlier read left
  // behind; a cut-off archive would restore settings nobody archived, so it is refused.
  device::CDeviceSettings archived = main->m_deviceSettings;
  const ArchiveReadResult read = ReadSettingsArchiveText(*text, archived);
  // hasDate is not asked for: an archive whose date line cannot be parsed is accepted, and the
  // archive time stays the one from the device's record.
  if (!read.hasProductId || !read.hasVersion || !read.complete) return 0;
  // Stored before the minimum is tested, so an archive refused as too old still supplies the
  // product and version by which FinishLookup picks the tabs.
  m_archivedSettings = archived;
  const device::MinimumVersion minimum = device::RestoreMinimumVersion(m_archivedSettings.m_nProductId);
  if (m_archivedSettings.CompareVersion(minimum.major, minimum.minor) < 0) return 0;
  return 1;
}

void CDialogFirmwareRestore::OnTimer(unsigned id) {
  if (id == TIMER_RESTORE_LOOKUP) {
    // Stops the timer first, so that one reset leads to one lookup.
    KillTimer(id);
    LookUpArchivedFirmware();
    return;
  }
  CWizardPage::OnTimer(id);
}

// Works in two stages: the local archive first, then the server's list. A missing or refused
// archive ends the lookup without contacting the server; otherwise the rest happens in the
// callback once the list has arrived.
void CDialogFirmwareRestore::LookUpArchivedFirmware() {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  m_job.m_nState = JOB_IDLE;
  m_job.m_bFound = ReadSettingsArchive() != 0;
  if (!m_job.m_bFound) {
    ShowLookupFailure(text::GetNoBackupFirmwareText);
    // Nothing to ask the server for: the wait ends here.
    m_serverFetch.Cancel();
    FinishLookup();
    return;
  }
  // A readable archive is not enough. From here the flag means "found on the server", and
  // TakeRevisions sets it again if the scan matched.
  m_job.m_bFound = false;
  m_serverFetch.FetchList(kRevisionsListName, [this](const pages::FetchResult& list, pages::BusyHold busy) {
    TakeRevisionsList(list);
    // Released before FinishLookup, because the refresh there enables the language box according
    // to the main window's busy flag.
    busy.Release();
    FinishLookup();
  });
}

// Takes the function that gives the reason rather than its text, because the message is built once
// for every language and a later change of language can then show it translated. It only stores
// the message; FinishLookup displays it.
void CDialogFirmwareRestore::ShowLookupFailure(std::string (*reason)(int)) {
  app::CUpdaterDlg* main = MainWindow();
  // Page and USB state are read once, so all the translations describe the same moment.
  const int page = main->m_nCurrentPage;
  const int usb = main->m_nUsbStatus;
  main->m_strStatus = text::InEveryLanguage([&](int language) {
    return text::Format("%s. %s", text::GetPageFailureText(page, usb, language), reason(language));
  });
}

void CDialogFirmwareRestore::TakeRevisionsList(const pages::FetchResult& fetched) {
  app::CUpdaterDlg* main = MainWindow();
  // Less than one byte received is reported as a failed connection, which includes an empty list.
  if (fetched.received < 1) {
    ShowLookupFailure(text::GetCannotConnectToServerText);
    return;
  }
  // The list is text up to its first zero byte.
  const std::string list = fetched.body.substr(0, fetched.body.find('\0'));
  RevisionsQuery query;
  // The same file-name form of the model that names the archive file, so archive and list are
  // searched for one model.
  query.model = device::GetModelName(main->m_nDeviceTarget, true);
  query.archivedMajor = m_archivedSettings.m_nVersionMajor;
  query.archivedMinor = m_archivedSettings.m_nVersionMinor;
  query.fourPartVersions = device::UsesFourPartVersion(main->m_nDeviceTarget);
  query.archivedType = m_archivedSettings.m_nSecondaryVersionType;
  query.archivedSub = m_archivedSettings.m_nSecondaryVersion;
  query.firmwareLanguage = main->m_strFirmwareLanguage;
  // Must run before the checks below: it sets the found flag and fills the language box that they
  // read.
  TakeRevisions(ScanRevisionsList(list, query));
  if (!m_job.m_bFound) {
    ShowLookupFailure(text::GetNoBackupOnServerText);
    return;
  }
  // If the user's choice is to follow the interface language, that language replaces the variant
  // the scan selected, provided the list names it. Otherwise the scan's selection stands.
  if (m_comboVoicePrompt.GetCount() > 0 && main->m_bApplyToFirmwareLanguage) {
    const int own = m_job.FindLanguage(text::GetLanguageName(main->m_nLanguage, 0));
    if (own >= 0) {
      m_comboVoicePrompt.SetCurSel(own);
      // The file name has to follow the selection, or the job would still point to the image of
      // another language.
      m_job.m_strFileName = m_job.m_astrFileNames[size_t(own)];
    }
  }
  if (m_bShowStatus) {
    main->m_strStatus = text::InEveryLanguage(m_comboVoicePrompt.GetCount() > 0 ? text::GetRestoreAfterLanguageText
                                                                                : text::GetPressRestoreButtonText);
  }
}

// The common end of each lookup, successful or not: picks the tabs, shows the status message,
// refreshes the controls and turns drawing back on.
void CDialogFirmwareRestore::FinishLookup() {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  // The tabs follow the archived product and version, not the version the device runs now.
  device::GetSettingsPages(m_archivedSettings.m_nProductId, m_archivedSettings.m_nVersionMajor,
                           m_archivedSettings.m_nVersionMinor, m_nSettingsPageCount, m_anSettingsPages,
                           m_nSettingsPageSel);
  // A run that set no message shows the one before in its own colour: the result of a restore
  // that ended with the settings not written back stays an error.
  const bool ownMessage = !m_job.m_bFound || m_bShowStatus;
  // The second argument marks an error. A failed lookup passes true; a successful one with its own
  // message passes false; a silent one repeats the state the earlier message had.
  main->ShowStatusMessage(main->GetStatusMessage(), ownMessage ? !m_job.m_bFound : !main->m_bStatusNormal, ownMessage);
  main->RefreshControls();
  RefreshRestorePage();
  // Needed even though RefreshRestorePage turns drawing on itself: it returns early when no image
  // folder was known, and the page would then stay frozen.
  SetRedraw(true);
  Invalidate(true);
  OutcomeChanged();
}

// Copies the scan's result into the job and the language box. The box must be empty beforehand, as
// ResetRestorePage leaves it, because entries are appended.
void CDialogFirmwareRestore::TakeRevisions(const RevisionsMatch& match) {
  const int lang = Language();
  m_job.m_nServerMajor = match.major;
  m_job.m_nServerMinor = match.minor;
  m_job.m_nServerType = match.type;
  m_job.m_nServerSub = match.sub;
  m_job.m_strFileName = match.fileName;
  // Job and box grow in the same step, so index i means the same variant in both. The job keeps
  // the English name for comparisons, the box shows the translated one.
  for (const RevisionVariant& variant : match.variants) {
    m_job.AddVariant(variant.file, variant.language);
    m_comboVoicePrompt.AddString(text::TranslateLanguageName(variant.language, lang));
  }
  // A selection of -1 means the scan chose none, and the box is left without one.
  if (match.selected >= 0) m_comboVoicePrompt.SetCurSel(match.selected);
  m_job.m_bFound = match.found;
  m_job.m_bFinished = match.found;
}

// --- Restore ------------------------------------------------------------------------------------

std::string CDialogFirmwareRestore::RestoreImagePath(int target) {
  platform::Paths& paths = platform::Paths::Get();
  // Without the program's folder there is no IMG folder to write to, and no other place will do.
  if (paths.ProgramFolder().empty()) return {};
  const std::string folder = paths.ImageFolder();
  const std::string model = device::GetModelName(target, true);
  if (folder.empty() || model.empty()) return {};
  // The image lies beside the settings archive under the same base name; just the extension
  // differs.
  return folder + "/" + model + "." + kRestoreImageExtension;
}

// Takes over the chosen language, announces the download and starts it. The result arrives in
// OnRestoreImageDownloaded, so the device itself is not touched here.
void CDialogFirmwareRestore::StartRestore() {
  app::CUpdaterDlg* main = MainWindow();
  // RESTORE is offered only once the archived version was found on the server.
  if (!main || !m_job.m_bFound || m_serverFetch.IsPending()) return;
  m_job.m_astrMessages.Clear();
  const int selected = m_comboVoicePrompt.GetCurSel();
  // The job's arrays are indexed with the box's selection, so it is checked against the job's
  // count as well. Without a valid selection, the file name set by the lookup is used.
  if (m_comboVoicePrompt.GetCount() > 0 && selected >= 0 && selected < m_job.m_nCount) {
    // Remembered in the main window, where the next lookup takes it as the preferred voice-prompt
    // language.
    main->m_strFirmwareLanguage = m_job.m_astrLanguages[size_t(selected)];
    m_job.m_strFileName = m_job.m_astrFileNames[size_t(selected)];
  }
  const int page = main->m_nCurrentPage;
  const int usb = main->m_nUsbStatus;
  const text::LocalizedText started = text::InEveryLanguage([&](int language) {
    return text::Format("%s %s", text::GetPageProgressText(page, usb, language),
                        text::GetAboutToDownloadBackupText(language));
  });
  main->m_strStatus = started;
  // The same text goes into the status line and becomes the first of the job's own messages,
  // cleared above.
  m_job.m_astrMessages.Set(started);
  main->ShowStatusMessage(main->GetStatusMessage(), false);

  // No path (the program's folder is unknown) fails as a file that cannot be made.
  const std::string path = RestoreImagePath(main->m_nDeviceTarget);
  m_job.m_nState = JOB_DOWNLOADING;
  m_serverFetch.FetchFile(m_job.m_strFileName, path,
                          [this, path](const pages::FetchResult& image, pages::BusyHold busy) {
                            OnRestoreImageDownloaded(image.received, path, busy);
                          });
  main->RefreshControls();
  RefreshRestorePage();
}

// Continues StartRestore when the download has ended. On success, the job and the busy hold pass
// to the update page; on failure, the reason is shown and the hold is released here.
void CDialogFirmwareRestore::OnRestoreImageDownloaded(int received, const std::string& path, pages::BusyHold& busy) {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  if (received > 0) {
    // Stored before the update page is started, so the job already names its image when that page
    // takes over.
    m_job.m_strImagePath = path;
    // The main window stays busy, on the hold RESTORE took, until the update's progress timer
    // ends the job.
    main->m_dlgFirmwareUpdate.StartRestoreJob(busy.PassOn(pages::BusyWith::kHeadset));
    return;
  }
  // A local file that could not be created is told apart from the other failures, which are all
  // reported as a connection problem.
  const auto reason = received == io::kDownloadFileNotCreated ? text::GetCannotOpenFileText
                                                              : text::GetCannotConnectToServerText;
  main->m_strStatus = text::InEveryLanguage([&](int language) {
    return text::Format("%s. %s", text::GetDownloadFailedText(language), reason(language));
  });
  main->ShowStatusMessage(main->GetStatusMessage(), true);
  // The archive, the variants and the found flag stay: RESTORE may be pressed again.
  busy.Release();
  main->RefreshControls();
  RefreshRestorePage();
}

// --- Refresh ------------------------------------------------------------------------------------

void CDialogFirmwareRestore::HideArchiveControls() {
  for (fw::Window* control : std::initializer_list<fw::Window*>{&m_staticVersionLabel, &m_staticVersion,
                                                                &m_staticDateLabel, &m_staticDate}) {
    control->ShowWindow(false);
  }
  ShowSummaryPairs(false);
  m_listArchivedSettings.ShowWindow(false);
}

void CDialogFirmwareRestore::ShowSummaryPairs(bool show) {
  for (int i = 0; i < kPairCount; ++i) {
    m_astaticPairLabel[size_t(i)].ShowWindow(show);
    m_astaticPairValue[size_t(i)].ShowWindow(show);
  }
}

// Tied to the found flag, so the list stays hidden after a failed lookup even if the product's
// rows ask for it.
void CDialogFirmwareRestore::ShowSettingsList() { m_listArchivedSettings.ShowWindow(m_job.m_bFound); }

// Fills the list with the archived settings of the selected tab. The list is emptied first because
// the page is refreshed repeatedly and the rows would otherwise pile up.
void CDialogFirmwareRestore::FillArchivedSettingsList() {
  const app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  if (m_listArchivedSettings.GetItemCount() > 0) m_listArchivedSettings.DeleteAllItems();
  const int sel = m_nSettingsPageSel;
  // A selection outside the tabs counts as kind 0 instead of reading past the array.
  const int kind = sel >= 0 && sel < int(m_anSettingsPages.size()) ? m_anSettingsPages[size_t(sel)] : 0;
  const settings::ArchivedSettingsList list =
      settings::BuildArchivedSettingsList(main->m_nDeviceTarget, m_archivedSettings, kind, main->m_nLanguage);
  if (list.outcome == settings::ArchivedSettingsList::Outcome::kHidden) {
    m_listArchivedSettings.ShowWindow(false);
    return;
  }
  const int count = static_cast<int>(list.rows.size());
  // The rows must exist before their cells can be set: this loop creates them with their colons,
  // the next one fills in labels and values.
  for (int i = 0; i < count; ++i) {
    m_listArchivedSettings.InsertItem(i, "");
    m_listArchivedSettings.SetItem(i, 1, fw::LVIF_TEXT, ":");
  }
  for (int i = 0; i < count; ++i) {
    m_listArchivedSettings.SetItem(i, 0, fw::LVIF_TEXT, list.rows[size_t(i)].label);
    m_listArchivedSettings.SetItem(i, 2, fw::LVIF_TEXT, list.rows[size_t(i)].value);
  }
}

// Rebuilds the page in a fixed order: fill the texts, show everything, then hide what the lookup's
// result, the product or the tab does not use. Each later step relies on the earlier ones having
// shown its controls, so the order matters.
void CDialogFirmwareRestore::RefreshRestorePage() {
  app::CUpdaterDlg* main = MainWindow();
  if (!main || !IsCreated()) return;
  // Before the lookup there is nothing to show. Drawing is deliberately left as it is on this
  // path.
  if (!m_bArchiveChecked) {
    HideArchiveControls();
    return;
  }
  const int lang = main->m_nLanguage;
  // Keeps the intermediate states, with all rows visible for a moment, off the screen.
  SetRedraw(false);
  FillArchiveSummary();
  m_comboVoicePrompt.EnableWindow(!main->m_bBusy && !main->m_bPageListOpen);
  for (fw::Window* control : std::initializer_list<fw::Window*>{&m_staticVersionLabel, &m_staticVersion,
                                                                &m_staticDateLabel, &m_staticDate}) {
    control->ShowWindow(true);
  }
  ShowSummaryPairs(true);
  FillArchivedSettingsList();
  // Hidden again after filling; ShowVisibleRows brings it back where the product lists its
  // settings row by row.
  m_listArchivedSettings.ShowWindow(false);

  // With fewer than two variants there is nothing to choose, so the box and its label are hidden.
  const bool variants = m_comboVoicePrompt.GetCount() >= 2;
  if (variants) {
    // ResetContent loses the selection. The index can be put back because the entries return in
    // the same order, translated into the language now in use.
    const int selected = m_comboVoicePrompt.GetCurSel();
    m_comboVoicePrompt.ResetContent();
    for (int i = 0; i < m_job.m_nCount; ++i) {
      m_comboVoicePrompt.AddString(text::TranslateLanguageName(m_job.m_astrLanguages[size_t(i)], lang));
    }
    m_comboVoicePrompt.SetCurSel(selected);
    m_staticVoicePromptLabel.SetWindowText(text::VocabularyText(text::g_strVoicePrompt, lang));
  }
  m_comboVoicePrompt.ShowWindow(variants);
  m_staticVoicePromptLabel.ShowWindow(variants);

  // Comes after the controls were shown above, so a failed lookup overrides them and leaves the
  // archive's fields hidden.
  if (!m_job.m_bFound) {
    m_comboVoicePrompt.ShowWindow(false);
    m_staticVoicePromptLabel.ShowWindow(false);
    HideArchiveControls();
  }
  // Cannot undo that hiding: it takes pair rows away, and the list it may show depends on the
  // found flag.
  ShowVisibleRows();
  SetRedraw(true);
  Invalidate(true);
}

// Hides the pair rows the product, band and kind on show do not fill; shows the list in their
// place where the product's grid lists its settings row by row.
void CDialogFirmwareRestore::ShowVisibleRows() {
  const int sel = m_nSettingsPageSel;
  const int kind = sel >= 0 && sel < int(m_anSettingsPages.size()) ? m_anSettingsPages[size_t(sel)] : 0;
  // Bit i stands for pair row i, and a further bit asks for the list: with bits 0 and 2 set, the
  // first and third rows stay and the others are hidden.
  const uint8_t rows = device::RestoreVisibleRows(Target(), m_archivedSettings, kind);
  for (int i = 0; i < kPairCount; ++i) {
    if (rows & (1u << i)) continue;
    m_astaticPairLabel[size_t(i)].ShowWindow(false);
    m_astaticPairValue[size_t(i)].ShowWindow(false);
  }
  if (rows & device::kShowList) ShowSettingsList();
}

fw::Brush CDialogFirmwareRestore::OnCtlColor(fw::DeviceContext& dc, fw::Window& control, fw::CtlColor kind) {
  const fw::Brush brush = CWizardPage::OnCtlColor(dc, control, kind);
  // Set after the base class has run, so its own text colour does not replace this one.
  if (&control == &m_staticTitle) dc.SetTextColor(kTitleColour);
  app::CUpdaterDlg* main = MainWindow();
  // The open page list keeps the keyboard focus while the page redraws.
  if (main && main->m_bPageListOpen) main->m_listPages.SetFocus();
  return brush;
}

// RESTORE and the archived device's tabs once the archived version was found on the server.
pages::PageFrame CDialogFirmwareRestore::DescribeFrame(int language) const {
  // The found flag switches both the button and the tabs, so they appear and disappear together.
  const bool found = m_job.m_bFound;
  return {text::GetRestoreActionText(language), found, found};
}

// --- Summary --------------------------------------------------------------------------------------

void CDialogFirmwareRestore::FillArchiveSummary() {
  const int lang = Language();
  const int target = Target();
  const device::CDeviceSettings& s = m_archivedSettings;
  // An earlier FM view left the first five labels left-aligned.
  for (int i = 0; i < kPairCount - 1; ++i) m_astaticPairLabel[size_t(i)].ModifyStyle(0, fw::CS_RIGHT);
  m_staticTitle.SetWindowText(GetTitleText());

  const std::string word = text::GetVersionText(lang);
  const bool fourNumbers = device::UsesFourPartVersion(target);
  // With languages to choose from, the caption carries the version number itself and is centred;
  // otherwise it is a right-aligned label and the number stands in the field beside it.
  if (m_comboVoicePrompt.GetCount() > 0) {
    m_staticVersionLabel.ModifyStyle(fw::CS_RIGHT, fw::CS_CENTER);
    m_staticVersionLabel.SetWindowText(
        fourNumbers ? text::Format("%s: v%d.%d.%d.%d", word, s.m_nSecondaryVersionType, s.m_nSecondaryVersion,
                                   s.m_nVersionMajor, s.m_nVersionMinor)
                    : text::Format("%s: v%d.%d", word, s.m_nVersionMajor, s.m_nVersionMinor));
  } else {
    m_staticVersionLabel.ModifyStyle(fw::CS_CENTER, fw::CS_RIGHT);
    m_staticVersionLabel.SetWindowText(text::Format("%s:", word));
  }
  if (fourNumbers) {
    m_staticVersion.SetWindowText(text::Format("v%d.%d.%d.%d", s.m_nSecondaryVersionType, s.m_nSecondaryVersion,
                                               s.m_nVersionMajor, s.m_nVersionMinor));
  } else if (device::ShowsZeroThirdNumber(target)) {
    // These products put the secondary number last: version 3.4 with secondary 0 reads "v3.4.0".
    m_staticVersion.SetWindowText(
        text::Format("v%d.%d.%d", s.m_nVersionMajor, s.m_nVersionMinor, s.m_nSecondaryVersion));
  } else {
    m_staticVersion.SetWindowText(text::Format("v%d.%d", s.m_nVersionMajor, s.m_nVersionMinor));
  }
  m_staticDateLabel.SetWindowText(text::Format("%s:", text::VocabularyText(text::g_strDate, lang)));
  m_staticDate.SetWindowText(FormatArchiveTime(s.m_timeArchived, lang));
  // Set again on every refresh, because FillFmView clears it when it puts the region in this
  // field.
  m_bDateOnShow = true;
  // A screen reader's user reaches the version line, and the date's, again by Tab.
  m_staticVersionLabel.SetTabStopForReaders(VersionInCaption());
  m_staticVersion.SetTabStopForReaders(!VersionInCaption());
  m_staticDate.SetTabStopForReaders(true);

  // A product without a group has no summary rows; version and date are already filled in by then.
  const device::ArchiveSummaryGroup* group = device::FindArchiveSummaryGroup(target);
  if (!group) return;
  const int sel = m_nSettingsPageSel;
  const int kind = sel >= 0 && sel < int(m_anSettingsPages.size()) ? m_anSettingsPages[size_t(sel)] : 0;
  // Some groups show their basic settings on every tab; for the others the selected tab decides
  // between basic settings, speed dials and the FM view.
  if (group->basicWhateverKind || kind == device::SETTINGS_PAGE_BASIC) {
    const std::vector<device::SummaryPair>& pairs = device::BasicPairsFor(*group, s);
    // Bounded by the number of row controls too, so a longer table cannot write past them.
    for (size_t i = 0; i < pairs.size() && i < size_t(kPairCount); ++i) {
      const PairText pair = DescribePair(pairs[i], s, lang);
      m_astaticPairLabel[i].SetWindowText(pair.label);
      m_astaticPairValue[i].SetWindowText(pair.value);
    }
  } else if (kind == device::SETTINGS_PAGE_SPEED_DIAL) {
    if (group->speedDials) ShowArchivedSpeedDials();
  } else if (group->fmView) {
    // Must come after the date was written above, because it replaces the date's label and value
    // with the radio region.
    FillFmView();
  }
}

// Puts the speed dials in the first pair rows, numbered from 1. An empty entry shows the word for
// "empty", so it is not mistaken for a missing value.
void CDialogFirmwareRestore::ShowArchivedSpeedDials() {
  const int lang = Language();
  for (int i = 0; i < device::CDeviceSettings::kSpeedDialCount; ++i) {
    const std::string& number = m_archivedSettings.m_astrSpeedDial[size_t(i)];
    m_astaticPairLabel[size_t(i)].SetWindowText(
        text::Format("%s %d:", text::VocabularyText(text::g_strSpeedDial, lang), i + 1));
    m_astaticPairValue[size_t(i)].SetWindowText(number.empty() ? text::VocabularyText(text::g_strEmpty, lang)
                                                               : number);
  }
}

// Reuses the summary's controls for the radio: the date line becomes the region, the first five
// pairs hold ten presets in two columns, and the last pair shows the RDS setting.
// FillArchiveSummary restores the alignment, the date and the tab stop on its next run.
void CDialogFirmwareRestore::FillFmView() {
  const int lang = Language();
  const device::CDeviceSettings& s = m_archivedSettings;
  // These labels now hold the left column of presets. The last one remains a normal right-aligned
  // label.
  for (int i = 0; i < kPairCount - 1; ++i) m_astaticPairLabel[size_t(i)].ModifyStyle(fw::CS_RIGHT, 0);
  m_staticDateLabel.SetWindowText(text::Format("%s:", text::VocabularyText(text::g_strRadioRegion, lang)));
  m_staticDate.SetWindowText(text::VocabularyItem(text::g_strRadioRegions, lang, s.m_nFmRegion));
  m_bDateOnShow = false;
  m_staticDate.SetTabStopForReaders(false);
  for (int n = 1; n <= device::CDeviceSettings::kFmPresetCount; ++n) {
    // A stored 0 means the preset is not set.
    const int f = s.m_anFmPreset[size_t(n - 1)];
    const std::string preset = f == 0 ? text::VocabularyText(text::g_strEmpty, lang) : PresetFrequencyText(f);
    // One-digit numbers get a blank in front so that they line up with 10: preset 3 starts with 25
    // blanks and " 3: ", preset 10 with "10: ".
    const std::string line = text::Format("%s%s%d: %s", n % 2 ? std::string(kFmLeftColumnIndent, ' ') : "",
                                          n < 10 ? " " : "", n, preset);
    // Presets 1 to 10 go to label 1, value 1, label 2, value 2 ... value 5.
    const size_t pair = size_t((n - 1) / 2);
    (n % 2 ? m_astaticPairLabel[pair] : m_astaticPairValue[pair]).SetWindowText(line);
  }
  // Preset 10 ends in pair index 4, so the last pair is still free for this setting.
  m_astaticPairLabel[kPairCount - 1].SetWindowText(
      text::Format("%s:", text::VocabularyText(text::g_strRdsAlternativeFrequencies, lang)));
  m_astaticPairValue[kPairCount - 1].SetWindowText(OnOff(s.m_bFmRds != 0, lang));
}

}  // namespace firmware
