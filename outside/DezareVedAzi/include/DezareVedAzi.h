#pragma once

// The smart pen's kit: pens arrive, send 26-byte records and leave, each
// reported through a callback on a thread of the kit's own. This build for
// Linux finds no pen; the callbacks are called only when a pen is seen.

typedef void *SkizzeDevice;

#pragma pack(push, 1)
// One report: byte 0 unused, byte 1 the report code, 24 bytes of payload.
struct _SkizzeRawData
{
    unsigned char reserved;
    unsigned char code;
    unsigned char payload[24];
};
#pragma pack(pop)

typedef void (*SkizzeArrivalCallback)(SkizzeDevice device);
typedef void (*SkizzeRemovalCallback)(SkizzeDevice device);
typedef void (*SkizzeDataCallback)(SkizzeDevice device, _SkizzeRawData *data, unsigned long length);

extern "C" {
// Starts the kit; arrival is called once for every pen that arrives.
int KitInitialize(int version, SkizzeArrivalCallback arrival);
// Stops the kit; no callback runs after it returns.
void KitCleanup();
int RegisterDeviceRemovedNotify(SkizzeDevice device, SkizzeRemovalCallback removal);
int RegisterDeviceDataReceivedNotify(SkizzeDevice device, SkizzeDataCallback data);
// Writes the device's HID path, zero-terminated, into at most length characters.
int GetHidDevicePath(SkizzeDevice device, char *path, int length);
int EnableHidRawData(SkizzeDevice device, int index, bool enable);
}
