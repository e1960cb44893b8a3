/*
 * Holds the constant tables that tie the switch panel's control ids to layout rows, to members of
 * the settings record and to help boxes, with small lookups that scan them. The layout step goes
 * from a row to its controls and its radio pair, and reads the record through the pair's isOn; a
 * click goes through the same entry's store, so what is shown and what is written are defined side
 * by side. Returned pointers and spans refer to the static tables, so they stay valid and callers
 * own nothing. A lookup that finds no entry returns nullptr.
 */
#include "pages/settings/SwitchPanelRows.h"

#include <iterator>

#include "localization/SettingHelpTexts.h"
#include "pages/settings/DeviceSettingIds.h"

namespace pages {

namespace {

using device::CDeviceSettings;
using R = device::PanelRow;

// The order inside a row matters. The first id must be the label, because NameRowsForScreenReaders
// takes the caption of the whole row from it. Shorter rows leave the remaining places
// zero-initialised, so the ids come first and the zeros last, and SwitchPairOfRow relies on that
// when it stops at the first 0.
constexpr PanelRowControls kRowControls[] = {
    {R::VoxPhone, {IDC_VOX_PHONE_LABEL, IDC_VOX_PHONE_ENABLE, IDC_VOX_PHONE_DISABLE}},
    {R::VoxIntercom, {IDC_VOX_INTERCOM_LABEL, IDC_VOX_INTERCOM_ENABLE, IDC_VOX_INTERCOM_DISABLE}},
    {R::Edr, {IDC_EDR_LABEL, IDC_EDR_HELP, IDC_EDR_ENABLE, IDC_EDR_DISABLE}},
    {R::EdrNote, {IDC_EDR_NOTE}},
    {R::Plc, {IDC_PLC_LABEL, IDC_PLC_HELP, IDC_PLC_ENABLE, IDC_PLC_DISABLE}},
    {R::HighQualityA2dp, {IDC_A2DP_LABEL, IDC_A2DP_HELP, IDC_A2DP_ENABLE, IDC_A2DP_DISABLE}},
    {R::MicrophoneBoosting, {IDC_MIC_BOOST_LABEL, IDC_MIC_BOOST_HELP, IDC_MIC_BOOST_ENABLE, IDC_MIC_BOOST_DISABLE}},
    {R::SideTone, {IDC_SIDETONE_LABEL, IDC_SIDETONE_HELP, IDC_SIDETONE_ENABLE, IDC_SIDETONE_DISABLE}},
    {R::NoiseControl, {IDC_NOISE_LABEL, IDC_NOISE_HELP, IDC_NOISE_ENABLE, IDC_NOISE_DISABLE}},
    {R::AutoGainControl, {IDC_AGC_LABEL, IDC_AGC_HELP, IDC_AGC_ENABLE, IDC_AGC_DISABLE}},
    {R::RadioTransmitGain, {IDC_GAIN_LABEL, IDC_GAIN_HELP, IDC_GAIN_LOW, IDC_GAIN_MEDIUM, IDC_GAIN_HIGH}},
    {R::AudioChannelTimeout,
     {IDC_TIMEOUT_LABEL, IDC_TIMEOUT_HELP, IDC_TIMEOUT_EDIT, IDC_TIMEOUT_SPIN, IDC_TIMEOUT_UNIT}},
    // The "..." button goes with the note wherever it is placed; whether it shows is the
    // language's matter.
    {R::Note, {IDC_RESTART_NOTE}},
};

// The texts step shows or hides these but never changes their enabled state. Every id must name a
// control on the page, since the result of GetDlgItem is dereferenced there without a test.
constexpr int kLabelIds[] = {1037, 1040, 1043, 1047, 1048, 1052, 1056, 1060, 1065, 1069,
                             1070, 1071, 1076, 1080, 1082, 1083, 1087, 1089, 1096};
// These are enabled and disabled as well as shown and hidden, and are disabled while the main
// window is busy. A control left out of both lists would be placed by its row but never hidden for
// a product that lacks the row. As with the labels, every id must exist on the page.
constexpr int kActiveIds[] = {1038, 1039, 1041, 1042, 1045, 1046, 1050, 1051, 1054, 1055, 1058, 1059,
                              1062, 1063, 1064, 1073, 1074, 1078, 1079, 1085, 1086, 1091, 1092, 1094,
                              1095, 1098, 1099, 1044, 1049, 1053, 1057, 1061, 1066, 1072, 1077, 1081,
                              1084, 1088, 1090, 1093, 1097, 1067, 1068, 1182, 1183};

// Members that record a switched-off feature show and store Enable as 0.
constexpr SwitchPair kPairs[] = {
    {IDC_VOX_PHONE_ENABLE, IDC_VOX_PHONE_DISABLE, [](const CDeviceSettings& s) { return s.m_bHandsfreeVox != 0; },
     [](CDeviceSettings& s, bool on, bool dual) {
       // Dual-interface products go through the setter, the others write the member directly. The
       // isOn function above reads m_bHandsfreeVox for both kinds, so the radios show the stored
       // choice only if the setter keeps that member in step.
       if (dual) {
         s.SetVoxPhone(on);
       } else {
         s.m_bHandsfreeVox = on;
       }
     }},
    {IDC_VOX_INTERCOM_ENABLE, IDC_VOX_INTERCOM_DISABLE, [](const CDeviceSettings& s) { return s.m_bIntercomVox != 0; },
     [](CDeviceSettings& s, bool on, bool) { s.m_bIntercomVox = on; }},
    {IDC_EDR_ENABLE, IDC_EDR_DISABLE, [](const CDeviceSettings& s) { return !s.m_bEdrOff; },
     [](CDeviceSettings& s, bool on, bool) { s.m_bEdrOff = !on; }},
    {IDC_PLC_ENABLE, IDC_PLC_DISABLE, [](const CDeviceSettings& s) { return s.m_bPlc != 0; },
     [](CDeviceSettings& s, bool on, bool) { s.m_bPlc = on; }},
    {IDC_A2DP_ENABLE, IDC_A2DP_DISABLE, [](const CDeviceSettings& s) { return s.m_bBitpoolRate != 0; },
     [](CDeviceSettings& s, bool on, bool) { s.m_bBitpoolRate = on; }},
    {IDC_MIC_BOOST_ENABLE, IDC_MIC_BOOST_DISABLE, [](const CDeviceSettings& s) { return s.m_bMicrophoneBoost != 0; },
     [](CDeviceSettings& s, bool on, bool) { s.m_bMicrophoneBoost = on; }},
    {IDC_SIDETONE_ENABLE, IDC_SIDETONE_DISABLE, [](const CDeviceSettings& s) { return s.m_bSidetone != 0; },
     [](CDeviceSettings& s, bool on, bool dual) {
       // The same split as for phone VOX: one isOn reads m_bSidetone for both kinds of product,
       // whichever way the value was stored.
       if (dual) {
         s.SetSidetone(on);
       } else {
         s.m_bSidetone = on;
       }
     }},
    {IDC_NOISE_ENABLE, IDC_NOISE_DISABLE, [](const CDeviceSettings& s) { return !s.m_bNoiseControlOff; },
     [](CDeviceSettings& s, bool on, bool) { s.m_bNoiseControlOff = !on; }},
    {IDC_AGC_ENABLE, IDC_AGC_DISABLE, [](const CDeviceSettings& s) { return !s.m_bAutoGainControlOff; },
     [](CDeviceSettings& s, bool on, bool) { s.m_bAutoGainControlOff = !on; }},
    {IDC_AUDIO_BOOST_ENABLE, IDC_AUDIO_BOOST_DISABLE, [](const CDeviceSettings& s) { return s.m_bAudioBoostOff == 0; },
     [](CDeviceSettings& s, bool on, bool) { s.m_bAudioBoostOff = on ? 0 : 1; }},
    {IDC_CONCURRENT_ENABLE, IDC_CONCURRENT_DISABLE,
     [](const CDeviceSettings& s) { return s.GetConcurrentAudio() != 0; },
     [](CDeviceSettings& s, bool on, bool) { s.SetConcurrentAudio(on); }},
    {IDC_NAV_APP_ENABLE, IDC_NAV_APP_DISABLE, [](const CDeviceSettings& s) { return s.GetNavigationAppSupport() != 0; },
     [](CDeviceSettings& s, bool on, bool) { s.SetNavigationAppSupport(on); }},
};

// The help handler tests only the width, so a real Japanese size must have a width other than 0.
constexpr fw::Size kSameSize = {0, 0};

// The arguments value of an entry has to fit the placeholders of its text, in number and order,
// because OnHelpButton passes exactly the names it stands for. Only the microphone boosting entry
// has its own Japanese size, and only the enhanced data rate entry has the mail button.
constexpr HelpButton kHelpButtons[] = {
    {IDC_EDR_HELP, text::GetEnhancedDataRateHelpText, HelpArguments::None, {510, 200}, kSameSize, true},
    {IDC_PLC_HELP, text::GetPacketLossConcealmentHelpText, HelpArguments::None, {510, 260}, kSameSize, false},
    {IDC_A2DP_HELP, text::GetHighQualityA2dpHelpText, HelpArguments::None, {520, 160}, kSameSize, false},
    {IDC_MIC_BOOST_HELP, text::GetMicrophoneBoostingHelpText, HelpArguments::None, {510, 210}, {550, 250}, false},
    {IDC_SIDETONE_HELP, text::GetSidetoneHelpText, HelpArguments::None, {520, 160}, kSameSize, false},
    {IDC_NOISE_HELP, text::GetAmbientNoiseHelpText, HelpArguments::NoiseControlName, {520, 160}, kSameSize, false},
    {IDC_AGC_HELP, text::GetAutoGainControlHelpText, HelpArguments::None, {510, 260}, kSameSize, false},
    {IDC_GAIN_HELP, text::GetRadioTransmitGainHelpText, HelpArguments::ModelNameTwice, {510, 220}, kSameSize, false},
    {IDC_TIMEOUT_HELP, text::GetAudioChannelTimeoutHelpText, HelpArguments::ModelNameTwice, {510, 220}, kSameSize,
     false},
    {IDC_AUDIO_BOOST_HELP, text::GetAudioBoostHelpText, HelpArguments::AudioBoostName, {520, 150}, kSameSize, false},
    {IDC_MOTION_HELP, text::GetMotionSensorSensitivityHelpText, HelpArguments::ModelName, {520, 170}, kSameSize,
     false},
    {IDC_CONCURRENT_HELP, text::GetConcurrentAudioHelpText, HelpArguments::ConcurrentAudioAndFmRadio, {520, 260},
     kSameSize, false},
    {IDC_BLEND_HELP, text::GetAudioBlendSensitivityHelpText, HelpArguments::ConcurrentAudio, {520, 240}, kSameSize,
     false},
    {IDC_NAV_APP_HELP, text::GetNavigationAppSupportHelpText, HelpArguments::ConcurrentAudioTwice, {520, 190},
     kSameSize, false},
};

}  // namespace

std::span<const PanelRowControls> PanelRowsControls() { return kRowControls; }

// Returns nullptr for a row that has no entry in the table, so callers test the result before they
// read the ids.
const PanelRowControls* ControlsOfRow(device::PanelRow row) {
  for (const PanelRowControls& controls : kRowControls) {
    if (controls.row == row) return &controls;
  }
  return nullptr;
}

std::span<const int> PanelLabelIds() { return kLabelIds; }
std::span<const int> PanelActiveIds() { return kActiveIds; }

std::span<const SwitchPair> SwitchPairs() { return kPairs; }

// Either radio of a pair finds the same entry: IDC_PLC_ENABLE and IDC_PLC_DISABLE both return the
// packet loss pair. The caller still has to know which of the two was meant.
const SwitchPair* FindSwitchPair(int radioId) {
  for (const SwitchPair& pair : kPairs) {
    if (pair.enableId == radioId || pair.disableId == radioId) return &pair;
  }
  return nullptr;
}

// Finds the pair by trying the row's ids in turn, so no second table from row to pair has to be
// kept in step. For the Edr row the label and the help button match nothing, and the third id,
// IDC_EDR_ENABLE, finds the pair.
const SwitchPair* SwitchPairOfRow(device::PanelRow row) {
  const PanelRowControls* controls = ControlsOfRow(row);
  if (!controls) return nullptr;
  for (int id : controls->ids) {
    // Unused places are all at the end, so the first 0 means that no ids are left.
    if (id == 0) break;
    if (const SwitchPair* pair = FindSwitchPair(id)) return pair;
  }
  // Reached by rows that have controls but no Enable/Disable pair, such as the transmit gain with
  // its three radios, the time-out and the notes.
  return nullptr;
}

std::span<const HelpButton> HelpButtons() { return kHelpButtons; }

// A nullptr result also serves as the test for whether an id is a help button at all; the screen
// reader naming uses it that way.
const HelpButton* FindHelpButton(int id) {
  for (const HelpButton& help : kHelpButtons) {
    if (help.id == id) return &help;
  }
  return nullptr;
}

}  // namespace pages
