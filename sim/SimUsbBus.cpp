/*
 * Simulates USB devices that can leave, come back and change identity, and the bus that lists and
 * opens them. Each device carries a generation number that changes when it leaves or enumerates
 * again; a handle remembers the one it was opened with, and the device turns down calls with an
 * older one. Opening goes through the bus to find the port, after which the handle talks to the
 * device directly. Bus and device have a mutex each, taken in the order bus, then device.
 */
#include "SimUsbBus.h"

#include <algorithm>

#include "platform/Clock.h"

namespace sim {

namespace {

// Forwards each call to the device with the generation seen at opening. It shares ownership, so
// the device object outlives its removal from the bus while a handle is open.
class SimUsbHandle : public platform::UsbDevice {
 public:
  SimUsbHandle(std::shared_ptr<SimUsbDevice> device, uint64_t generation)
      : device_(std::move(device)), generation_(generation) {}
  ~SimUsbHandle() override {
    // Gives back what is still claimed; after the device has re-enumerated this does nothing, so a
    // newer handle's claims are left alone.
    for (int number : claimed_) device_->Release(generation_, number, this);
  }

  bool ClaimInterface(int number) override {
    if (!device_->Claim(generation_, number, this)) return false;
    claimed_.push_back(number);
    return true;
  }
  void ReleaseInterface(int number) override {
    const auto found = std::find(claimed_.begin(), claimed_.end(), number);
    if (found == claimed_.end()) return;
    claimed_.erase(found);
    device_->Release(generation_, number, this);
  }
  int ControlTransfer(uint8_t requestType, uint8_t request, uint16_t value, uint16_t index,
                      uint8_t* data, uint16_t length, unsigned) override {
    return device_->Control(generation_, requestType, request, value, index, data, length);
  }
  int InterruptIn(uint8_t endpoint, uint8_t* data, int length, unsigned) override {
    return device_->InterruptIn(generation_, endpoint, data, length);
  }
  bool Reset() override {
    // The device drops all claims in a reset, so the handle forgets its own first and does not
    // release them again later.
    claimed_.clear();
    return device_->Reset(generation_);
  }
  std::vector<uint8_t> ConfigDescriptor() override { return device_->ConfigDescriptor(generation_); }

 private:
  std::shared_ptr<SimUsbDevice> device_;
  uint64_t generation_;
  std::vector<int> claimed_;
};

}  // namespace

std::optional<platform::UsbDeviceInfo> SimUsbDevice::Describe(uint64_t* generation) {
  std::lock_guard lock(mutex_);
  // A timed absence ends here, when somebody lists or looks up the device, not by a timer.
  ReturnIfDueLocked();
  if (!present_) return std::nullopt;
  if (generation) *generation = generation_;
  return IdentityLocked();
}

uint64_t SimUsbDevice::Generation() {
  std::lock_guard lock(mutex_);
  return generation_;
}

void SimUsbDevice::Unplug() {
  std::lock_guard lock(mutex_);
  LeaveLocked();
}

void SimUsbDevice::PlugIn() {
  std::lock_guard lock(mutex_);
  // Plugging in by hand replaces a pending timed return, even when the device is already present.
  returnAt_.reset();
  if (present_) return;
  present_ = true;
  // Power-up comes before enumeration. A timed return skips this step and only enumerates.
  OnPowerUpLocked();
  ReenumerateLocked();
}

void SimUsbDevice::UnplugFor(uint32_t ms) {
  std::lock_guard lock(mutex_);
  LeaveForLocked(ms);
}

void SimUsbDevice::FailTransfer(int nth, int result) {
  std::lock_guard lock(mutex_);
  // Counted from now: after 5 transfers, nth = 2 makes the 7th fail, and nth = 1 the very next
  // one.
  failAt_ = transfers_ + nth;
  failResult_ = result;
}

int SimUsbDevice::TransferCount() {
  std::lock_guard lock(mutex_);
  return transfers_;
}

bool SimUsbDevice::Claim(uint64_t generation, int interfaceNumber, const void* owner) {
  std::lock_guard lock(mutex_);
  if (!CurrentLocked(generation)) return false;
  const auto config = ConfigDescriptorLocked();
  // An interface descriptor is 9 bytes of type 4 with its number at byte 2.
  bool exists = false;
  // Each descriptor starts with its length, which leads to the next one. A length below 2 ends the
  // walk, as zero would loop forever.
  for (size_t at = 0; at + 2 < config.size() && config[at] >= 2; at += config[at]) {
    if (config[at + 1] == 4 && config[at + 2] == interfaceNumber) exists = true;
  }
  if (!exists) return false;
  // The first owner keeps the interface. Claiming again with the same handle succeeds; another
  // handle is refused until a release, a reset or a new enumeration.
  const auto [it, inserted] = claims_.emplace(interfaceNumber, owner);
  return inserted || it->second == owner;
}

void SimUsbDevice::Release(uint64_t generation, int interfaceNumber, const void* owner) {
  std::lock_guard lock(mutex_);
  if (!CurrentLocked(generation)) return;
  const auto it = claims_.find(interfaceNumber);
  // Only the handle that holds the claim can give it up.
  if (it != claims_.end() && it->second == owner) claims_.erase(it);
}

int SimUsbDevice::Control(uint64_t generation, uint8_t requestType, uint8_t request, uint16_t value,
                          uint16_t index, uint8_t* data, uint16_t length) {
  std::lock_guard lock(mutex_);
  // Tested before counting, so calls through an outdated handle do not use up the transfer count
  // that FailTransfer relies on.
  if (!CurrentLocked(generation)) return platform::kUsbNoDevice;
  if (const int failure = CountTransferLocked()) return failure;
  return ControlLocked(requestType, request, value, index, data, length);
}

int SimUsbDevice::InterruptIn(uint64_t generation, uint8_t endpoint, uint8_t* data, int length) {
  std::lock_guard lock(mutex_);
  if (!CurrentLocked(generation)) return platform::kUsbNoDevice;
  if (const int failure = CountTransferLocked()) return failure;
  return InterruptInLocked(endpoint, data, length);
}

bool SimUsbDevice::Reset(uint64_t generation) {
  std::lock_guard lock(mutex_);
  if (!CurrentLocked(generation)) return false;
  // Claims go in any case, even if the device's own reset handling does not enumerate again.
  claims_.clear();
  ResetLocked();
  return true;
}

std::vector<uint8_t> SimUsbDevice::ConfigDescriptor(uint64_t generation) {
  std::lock_guard lock(mutex_);
  if (!CurrentLocked(generation)) return {};
  return ConfigDescriptorLocked();
}

void SimUsbDevice::ReenumerateLocked() {
  // From here on, handles opened earlier are outdated and their transfers answer kUsbNoDevice.
  ++generation_;
  claims_.clear();
  OnEnumeratedLocked();
}

void SimUsbDevice::LeaveLocked() {
  present_ = false;
  // Forgets any planned return, so a plain unplug lasts until PlugIn.
  returnAt_.reset();
  ++generation_;
  claims_.clear();
}

void SimUsbDevice::LeaveForLocked(uint32_t ms) {
  LeaveLocked();
  // Set after LeaveLocked, which clears it. The sum may wrap past zero, which ReturnIfDueLocked
  // allows for.
  returnAt_ = platform::Clock::Get().TickCount() + ms;
}

// With a return due at tick 0x10 and the counter at 0xFFFFFFF0, the difference is -32, so the
// device stays away; at 0x10 it is 0 and the device returns.
void SimUsbDevice::ReturnIfDueLocked() {
  // Signed difference: correct across the tick counter's wrap.
  if (present_ || !returnAt_ || static_cast<int32_t>(platform::Clock::Get().TickCount() - *returnAt_) < 0) return;
  present_ = true;
  returnAt_.reset();
  ReenumerateLocked();
}

int SimUsbDevice::CountTransferLocked() {
  ++transfers_;
  if (transfers_ != failAt_) return 0;
  // Disarms the fault, so it strikes once.
  failAt_ = 0;
  return failResult_;
}

void SimUsbBus::Attach(const std::string& path, std::shared_ptr<SimUsbDevice> device) {
  std::lock_guard lock(mutex_);
  ports_.push_back({path, std::move(device)});
}

void SimUsbBus::Remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Takes away the port only. The device is not unplugged, and handles already open go on working.
  std::erase_if(ports_, [&](const Port& port) { return port.path == path; });
}

void SimUsbBus::SetAccess(const std::string& path, platform::DeviceAccess access) {
  std::lock_guard lock(mutex_);
  for (Port& port : ports_) {
    if (port.path == path) port.access = access;
  }
}

void SimUsbBus::SetListingFails(bool fails) {
  std::lock_guard lock(mutex_);
  listingFails_ = fails;
}

void SimUsbBus::SetUnusableLibrary(const std::string& soname) {
  std::lock_guard lock(mutex_);
  unusableLibrary_ = soname;
}

std::string SimUsbBus::UnusableLibrary() {
  std::lock_guard lock(mutex_);
  return unusableLibrary_;
}

std::vector<platform::UsbDeviceInfo> SimUsbBus::ListDevices() {
  // A failed listing looks like an empty bus here; callers that must tell them apart use
  // TryListDevices.
  return TryListDevices().value_or(std::vector<platform::UsbDeviceInfo>{});
}

std::optional<std::vector<platform::UsbDeviceInfo>> SimUsbBus::TryListDevices() {
  std::lock_guard lock(mutex_);
  if (listingFails_ || !unusableLibrary_.empty()) return std::nullopt;
  std::vector<platform::UsbDeviceInfo> devices;
  for (const Port& port : ports_) {
    if (auto info = port.device->Describe()) {
      // The device does not know its port, so the bus fills in the path.
      info->path = port.path;
      devices.push_back(*info);
    }
  }
  return devices;
}

const SimUsbBus::Port* SimUsbBus::FindLocked(const platform::UsbDeviceInfo& wanted, uint64_t* generation) {
  for (const Port& port : ports_) {
    if (port.path != wanted.path) continue;
    const auto info = port.device->Describe(generation);
    // The ids must still match the listing. A headset listed as 4D21 that came back as CD21 is not
    // found under the old entry, and the caller has to list again.
    if (!info || info->vendorId != wanted.vendorId || info->productId != wanted.productId) return nullptr;
    return &port;
  }
  return nullptr;
}

std::unique_ptr<platform::UsbDevice> SimUsbBus::Open(const platform::UsbDeviceInfo& wanted) {
  std::lock_guard lock(mutex_);
  uint64_t generation = 0;
  // The generation comes from the same Describe call that checked the ids, so if the device
  // re-enumerates right afterwards, the new handle is outdated rather than bound to a different
  // identity.
  const Port* port = FindLocked(wanted, &generation);
  if (!port || port->access != platform::DeviceAccess::kOpenable) return nullptr;
  return std::make_unique<SimUsbHandle>(port->device, generation);
}

platform::DeviceAccess SimUsbBus::Access(const platform::UsbDeviceInfo& wanted) {
  std::lock_guard lock(mutex_);
  const Port* port = FindLocked(wanted, nullptr);
  // An absent device and one with changed ids both count as gone.
  return port ? port->access : platform::DeviceAccess::kGone;
}

}  // namespace sim
