#pragma once

#include <QByteArray>

// Controls of the synthetic devices ("synthetic:<name>") that tests open in
// place of hardware. Every call is thread-safe; names are full device names.
class VyoSyntheticCamera
{
public:
    // false stalls the device: it stays open but delivers nothing.
    static void setDelivering(const QByteArray &name, bool delivering);
    // Device objects alive now for that name.
    static int liveDevices(const QByteArray &name);
    // Device objects created for that name since start (or the last reset).
    static int createdDevices(const QByteArray &name);
    // Device objects created for that name from now on emit failed() instead
    // of opening, until cleared.
    static void setFailOnOpen(const QByteArray &name, bool fail);
    // Forgets every control and the created counts; devices alive stay
    // counted as live.
    static void reset();

    VyoSyntheticCamera() = delete;
};
