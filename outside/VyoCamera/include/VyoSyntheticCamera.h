#pragma once

#include <QByteArray>
#include <QString>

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
    // Frames that name's devices made since start (or the last reset).
    static int framesMade(const QByteArray &name);
    // Device objects created for that name from now on emit failed() instead
    // of opening, until cleared.
    static void setFailOnOpen(const QByteArray &name, bool fail);
    // Forgets every control and the created counts; devices alive stay
    // counted as live.
    static void reset();
    // Lists the device, as card name `card`, after the hardware in the video
    // device list until it is withdrawn, and reports the change the way a
    // plugged camera is reported (VyoExternalMediaManager::VideoDeviceChangedSig).
    // A name listed already, or withdrawn while not listed, changes nothing.
    // Not undone by reset.
    static void announce(const QByteArray &name, const QString &card);
    static void withdraw(const QByteArray &name);

    VyoSyntheticCamera() = delete;
};
