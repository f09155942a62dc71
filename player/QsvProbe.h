#pragma once

// Probes of Intel Quick Sync support through the Intel Media SDK dispatcher
// (libvpl) over VA-API. Stateless; any thread.
class QsvProbe
{
public:
    // CheckEncoderHWType: 1 when a hardware session opens on any adapter.
    static int encoderHardware();
    // CheckHWQsvDecoder: 1 when the first display adapter is Intel's and a
    // hardware session opens on it.
    static int quickSyncDecoder();
    // Whether the first render node's device is Intel's (PCI vendor 0x8086).
    static bool firstAdapterIsIntel();
};
