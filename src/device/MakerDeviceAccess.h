#pragma once
// Why no maker's device could be used: none attached, or one attached that this user may not
// open (the udev rule is missing) or that another program holds.
#include <string>

#include "platform/DeviceAccess.h"

namespace device {

// Over the maker's attached USB devices and vendor HID interfaces: kAccessDenied when any of them
// is refused, else kBusy when any is held, else kFailed when any cannot be opened for another
// reason, else kOpenable; kGone when none is attached.
platform::DeviceAccess AccessToMakerDevices();

// The libraries the buses work through that cannot be used (not installed, or lacking a call),
// joined with ", "; empty when both can. Without one, no device on its bus can be seen at all.
std::string UnusableDeviceLibraries();

}  // namespace device
