/*
 * Builds a plain-text report from three inputs: the manager's state, the device record and a
 * snapshot of the system. Gathering the snapshot is kept apart from composing, so the text depends
 * only on the arguments and the program's version constants. The report is joined from blocks
 * whose format strings also carry the headings of the blocks that follow. Small parsers pull names
 * and numbers out of os-release text and the kernel release, giving empty strings or zeros for
 * what they do not find.
 */
#include "app/DiagnosticReport.h"

#include <algorithm>
#include <array>
#include <climits>
#include <set>
#include <string_view>

#include "device/ProductTraits.h"
#include "localization/SafeFormat.h"
#include "program/Version.h"
#include "program/VersionText.h"

namespace app {

namespace {

// The last %s takes a whole version block, which ends with its own blank line. Placeholders here
// must keep the order of the arguments in ComposeDiagnosticReport.
constexpr const char* kManagerBlock =
    "[Manager Information]\nStatus: %s\nVersion: %d.%d%s\n\n[Device Information]\nRecognized: %d\n"
    "Target Device: %04X\nUSB Status: %04X\nRecognized Device: %04X\nBD Address: %s\n"
    "HardwareVersion: %s\nDevice Name: %s\n%s[Windows Information]\n";
constexpr const char* kSingleVersionBlock =
    "Device Version: %d.%d\nSecondary Version Type: %d\nSecondary Version: %d\n\n";
constexpr const char* kTwoVersionBlock =
    "Device Version 01: %d.%d\nSecondary Version Type 01: %d\nSecondary Version 01: %d\n"
    "Device Version 02: %d.%d\nSecondary Version Type 02: %d\nSecondary Version 02: %d\n\n";
// Ends with the USB heading, so that heading appears only when this block is written.
constexpr const char* kSystemBlock =
    "OS: %s\nOS Version: %d\nMajor Version: %d\nMinor Version: %d\nBuild Number: %d\nCSD Version: %s\n"
    "Windows: %s\nApp Installed: %s\n\n[USB Information]\n";
constexpr const char* kNoInformation = "Failed to get information\n";

std::string VersionBlock(const device::CDeviceSettings& record) {
  // Products with two HID interfaces report both versions from the interface arrays; the others
  // use the record's own version fields.
  if (device::HasTwoHidInterfaces(record.m_nProductId)) {
    const auto& a = record.m_anHidVersion1;
    const auto& b = record.m_anHidVersion2;
    return text::Format(kTwoVersionBlock, a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]);
  }
  return text::Format(kSingleVersionBlock, record.m_nVersionMajor, record.m_nVersionMinor,
                      record.m_nSecondaryVersionType, record.m_nSecondaryVersion);
}

// Leading decimal digits of `s` from `pos`, clamped; `pos` moves past them.
int ReadNumber(std::string_view s, size_t& pos) {
  long long value = 0;
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
    // Clamping at each digit keeps the product within long long however many digits follow:
    // "99999999999" gives 2147483647. Without a digit the result is 0 and `pos` stays put.
    value = std::min<long long>(value * 10 + (s[pos] - '0'), INT_MAX);
    ++pos;
  }
  return static_cast<int>(value);
}

// "6.1.0-18-amd64" -> 6, 1, 0; missing parts are 0.
std::array<int, 3> ReleaseNumbers(std::string_view release) {
  std::array<int, 3> numbers{};
  size_t pos = 0;
  for (size_t i = 0; i < numbers.size(); ++i) {
    numbers[i] = ReadNumber(release, pos);
    // Only a dot leads on to the next number. "6.10-rc1" stops at the dash and gives 6, 10, 0.
    if (pos >= release.size() || release[pos] != '.') break;
    ++pos;
  }
  return numbers;
}

// The value of `key` in os-release text: KEY=value lines, the value optionally quoted with
// backslash escapes inside double quotes. Empty when the key is absent.
std::string OsReleaseValue(std::string_view text, std::string_view key) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The length test comes first so that line[key.size()] exists. The match starts at the line's
    // beginning and needs the '=' right after the key, so "NAME" does not match a "PRETTY_NAME"
    // line.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') continue;
    std::string_view raw = line.substr(key.size() + 1);
    const char quote = raw.empty() ? '\0' : raw.front();
    if (quote != '"' && quote != '\'') return std::string(raw);
    std::string value;
    // Starts past the opening quote and stops at the first closing one that is not escaped; if
    // there is none, the rest of the line is the value.
    for (size_t i = 1; i < raw.size() && raw[i] != quote; ++i) {
      // Skips the backslash and keeps the character after it, so \" inside double quotes adds a
      // quote instead of ending the value. In single quotes a backslash is an ordinary character.
      if (quote == '"' && raw[i] == '\\' && i + 1 < raw.size()) ++i;
      value += raw[i];
    }
    return value;
  }
  return {};
}

// Names such as "x86_64" and "aarch64" contain the digits; "s390x" is 64-bit without them and is
// named on its own.
bool IsSixtyFourBitMachine(std::string_view machine) {
  return machine.find("64") != std::string_view::npos || machine == "s390x";
}

// The counterpart of the system's name, version and service-pack lines: the distribution's name
// and version number, the kernel release's three numbers, and the kernel's full release and build.
std::string SystemBlock(const SystemState& system) {
  if (!system.kernel) return kNoInformation;
  const platform::KernelIdentity& kernel = *system.kernel;
  // Missing os-release text is treated as empty: the name then falls back to the kernel's and the
  // distribution version to 0.
  const std::string osRelease = system.osRelease.value_or("");
  std::string name = OsReleaseValue(osRelease, "PRETTY_NAME");
  if (name.empty()) name = OsReleaseValue(osRelease, "NAME");
  if (name.empty()) name = kernel.name;
  size_t pos = 0;
  // Reading stops at the first character that is not a digit, so "22.04" is reported as 22.
  const int distributionVersion = ReadNumber(OsReleaseValue(osRelease, "VERSION_ID"), pos);
  const std::array<int, 3> numbers = ReleaseNumbers(kernel.release);
  std::string build = kernel.release;
  if (!kernel.version.empty()) build += " " + kernel.version;
  // The pointer size tells how this program was built, not what the machine is: a 32-bit build on
  // an x86_64 kernel reports "64bits" for the system and "32bit" for the program.
  const char* programBits = sizeof(void*) == 8 ? "64bit" : "32bit";
  return text::Format(kSystemBlock, name, distributionVersion, numbers[0], numbers[1], numbers[2], build,
                      IsSixtyFourBitMachine(kernel.machine) ? "64bits" : "32bits", programBits);
}

// One line per device in the form support knows: "USB\VID_092B&PID_4D21&REV_0100"; then the
// USB-attached HID interfaces as interface entries "USB\VID_092B&PID_4D21&MI_03".
std::string UsbBlock(const SystemState& system) {
  // No list at all is a failure and leaves out the HID interfaces too; an empty list is a valid
  // answer and adds no device lines.
  if (!system.usbDevices) return kNoInformation;
  std::string block;
  for (const platform::UsbDeviceInfo& device : *system.usbDevices) {
    block += text::Format("USB\\VID_%04X&PID_%04X&REV_%04X\n", device.vendorId, device.productId,
                          device.revision);
  }
  // One interface may carry several HID collections under one path.
  std::set<std::string> seen;
  for (const platform::HidInterfaceInfo& hid : system.hidInterfaces) {
    // A negative interface number is skipped before its path is recorded. The insert fails for a
    // path already seen, so only the first collection on a path gives a line.
    if (hid.interfaceNumber < 0 || !seen.insert(hid.path).second) continue;
    block += text::Format("USB\\VID_%04X&PID_%04X&MI_%02X\n", hid.vendorId, hid.productId, hid.interfaceNumber);
  }
  return block;
}

}  // namespace

std::string DiagnosticLogFileName(const std::tm& localTime) {
  char stamp[32];
  // On a result of 0 the buffer's contents are unspecified, so it is made an empty string before
  // being formatted. The stamp counts whole seconds, so two names made within the same second are
  // equal.
  if (std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &localTime) == 0) stamp[0] = '\0';
  return text::Format("%s_DiagnosticLog.kelnulog", stamp);
}

// Failures are not handled here: the kernel and USB answers are stored as they come, and the block
// writers test them for a missing value.
SystemState GatherSystemState() {
  SystemState state;
  platform::SystemInfo& info = platform::SystemInfo::Get();
  state.kernel = info.Kernel();
  state.osRelease = info.OsRelease();
  state.usbDevices = platform::UsbBus::Get().TryListDevices();
  state.hidInterfaces = platform::HidBus::Get().Enumerate(0, 0);
  return state;
}

std::string ComposeDiagnosticReport(const ManagerState& manager, const device::CDeviceSettings& record,
                                    const SystemState& system) {
  std::string report = text::Format(
      kManagerBlock, manager.status, program::kVersionMajor, program::kVersionMinor,
      program::BuildSuffix(program::kVersionBuild),
      manager.deviceRecognized ? 1 : 0, manager.deviceTarget, manager.usbStatus, record.m_nProductId,
      record.m_strAddress, record.m_strHardwareVersion, record.m_strDeviceName, VersionBlock(record));
  // Support's tools read this layout: a system that cannot be asked leaves one line and no USB
  // heading in its block's place.
  report += SystemBlock(system);
  // Added even when the system block failed, so the two parts can fail independently.
  report += UsbBlock(system);
  return report;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The slash is kept so that a file name can be appended directly: "/tmp/a.log" gives "/tmp/",
  // and a bare file name gives an empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace app
