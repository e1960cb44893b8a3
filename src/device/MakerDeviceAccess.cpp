/*
 * Reduces the state of the maker's devices on the USB and HID buses to the one reason that matters
 * most to the user, and names the bus libraries that cannot be used. Each device found is ranked,
 * and the highest rank seen on either bus is the answer.
 */
#include "device/MakerDeviceAccess.h"

#include "device/UsbIdentities.h"
#include "platform/HidBus.h"
#include "platform/UsbBus.h"

namespace device {

namespace {

using platform::DeviceAccess;

// The reason a user can act on wins: a missing rule first, then a program to close.
int Rank(DeviceAccess access) {
  switch (access) {
    case DeviceAccess::kAccessDenied: return 4;
    case DeviceAccess::kBusy: return 3;
    case DeviceAccess::kFailed: return 2;
    case DeviceAccess::kOpenable: return 1;
    case DeviceAccess::kGone: return 0;
  }
  // Reached only by a value outside the enumerators, which then counts like kGone.
  return 0;
}

// Starting from kGone at rank 0, any other state replaces it; on equal ranks the earlier one
// stays. kOpenable (1) followed by kAccessDenied (4) ends as kAccessDenied.
void Note(DeviceAccess access, DeviceAccess& worst) {
  if (Rank(access) > Rank(worst)) worst = access;
}

}  // namespace

DeviceAccess AccessToMakerDevices() {
  DeviceAccess worst = DeviceAccess::kGone;
  platform::UsbBus& usb = platform::UsbBus::Get();
  for (const platform::UsbDeviceInfo& info : usb.ListDevices()) {
    if (info.vendorId == MAKER_VENDOR_ID) Note(usb.Access(info), worst);
  }
  platform::HidBus& hid = platform::HidBus::Get();
  for (const platform::HidInterfaceInfo& info : hid.Enumerate(MAKER_VENDOR_ID, 0)) {
    if (info.vendorId == MAKER_VENDOR_ID) Note(hid.Access(info.path), worst);
  }
  return worst;
}

std::string UnusableDeviceLibraries() {
  std::string names;
  for (const std::string& name : {platform::UsbBus::Get().UnusableLibrary(), platform::HidBus::Get().UnusableLibrary()}) {
    if (name.empty()) continue;
    // The separator depends on what was already collected, so a single name gets no comma.
    names += (names.empty() ? "" : ", ") + name;
  }
  return names;
}

}  // namespace device
