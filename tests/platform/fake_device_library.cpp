// Stand-ins for the device libraries the buses open at their first look: a hidapi that sees one
// vendor interface, and a libusb that sees nothing. A build with LACKING_<call> lacks that call, as
// an older build of the library would; without, every call the buses bind is there.
#include <hidapi/hidapi.h>
#include <libusb.h>

#include <cstdlib>
#include <cstring>

#ifdef FAKE_HIDAPI
extern "C" {

int hid_init() { return 0; }

// The vendor and product filter is ignored, so a search for any ids gets this one entry. The
// caller owns the list and gives it back through hid_free_enumeration.
hid_device_info* hid_enumerate(unsigned short, unsigned short) {
  // Zeroed memory leaves next null, which ends the list after this entry, and leaves the string
  // fields not set below null.
  auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
  // A heap copy, because hid_free_enumeration passes the path to free(), which a string literal
  // would not survive.
  info->path = strdup("/dev/fake-hidraw0");
  info->vendor_id = 0x092B;
  info->product_id = 0x4D21;
  info->usage_page = 0xFF00;
  info->usage = 1;
  return info;
}

#ifndef LACKING_hid_free_enumeration
// Reads next before freeing the node that holds it; a null list frees nothing.
void hid_free_enumeration(hid_device_info* list) {
  while (list) {
    hid_device_info* next = list->next;
    std::free(list->path);
    std::free(list);
    list = next;
  }
}
#endif

// Null is hidapi's sign of a failed open, so the interface can be listed but never opened; the
// write and read below fail with -1 to match.
hid_device* hid_open_path(const char*) { return nullptr; }

void hid_close(hid_device*) {}

int hid_write(hid_device*, const unsigned char*, size_t) { return -1; }

int hid_read_timeout(hid_device*, unsigned char*, size_t, int) { return -1; }

}  // extern "C"
#endif

#ifdef FAKE_LIBUSB
extern "C" {

int libusb_init(libusb_context** context) {
  *context = nullptr;
  return 0;
}
// A count of 0 still comes with a real array: its single zeroed slot is the null terminator libusb
// promises, so a caller may walk it by count or up to the null.
ssize_t libusb_get_device_list(libusb_context*, libusb_device*** list) {
  *list = static_cast<libusb_device**>(std::calloc(1, sizeof(libusb_device*)));
  return 0;
}
// The unreference flag has nothing to act on, as the list holds no devices; just the array is
// freed.
void libusb_free_device_list(libusb_device** list, int) { std::free(list); }
uint8_t libusb_get_bus_number(libusb_device*) { return 1; }
int libusb_get_port_numbers(libusb_device*, uint8_t*, int) { return 0; }
// Fails without writing the descriptor, so the caller's struct keeps what it held.
int libusb_get_device_descriptor(libusb_device*, libusb_device_descriptor*) { return LIBUSB_ERROR_IO; }
int libusb_open(libusb_device*, libusb_device_handle**) { return LIBUSB_ERROR_IO; }
void libusb_close(libusb_device_handle*) {}
#ifndef LACKING_libusb_set_auto_detach_kernel_driver
int libusb_set_auto_detach_kernel_driver(libusb_device_handle*, int) { return 0; }
#endif
int libusb_claim_interface(libusb_device_handle*, int) { return LIBUSB_ERROR_IO; }
int libusb_release_interface(libusb_device_handle*, int) { return 0; }
int libusb_control_transfer(libusb_device_handle*, uint8_t, uint8_t, uint16_t, uint16_t, unsigned char*, uint16_t,
                            unsigned int) {
  return LIBUSB_ERROR_IO;
}
int libusb_interrupt_transfer(libusb_device_handle*, unsigned char, unsigned char*, int, int*, unsigned int) {
  return LIBUSB_ERROR_IO;
}
int libusb_reset_device(libusb_device_handle*) { return LIBUSB_ERROR_IO; }
int libusb_get_configuration(libusb_device_handle*, int*) { return LIBUSB_ERROR_IO; }
libusb_device* libusb_get_device(libusb_device_handle*) { return nullptr; }
int libusb_get_config_descriptor(libusb_device*, uint8_t, libusb_config_descriptor**) { return LIBUSB_ERROR_IO; }
void libusb_free_config_descriptor(libusb_config_descriptor*) {}

}  // extern "C"
#endif
