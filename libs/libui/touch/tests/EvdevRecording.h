#pragma once

#include "hardware/RawInputReader.h"
#include "hardware/RawInputTypes.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QVector>

#include <linux/input.h>

// A recorded evdev stream of a multitouch screen: its axis ranges and its
// input_event records, as a small file. Tests build one from tables of
// reports, save it, and play the loaded records into the reader.
class EvdevRecording
{
public:
    struct Touch
    {
        int slot = 0;
        int trackingId = 0;
        int x = 0;
        int y = 0;
    };

    struct Loaded
    {
        bool ok = false;
        at_device_info info;
        QVector<input_event> events;
    };

    explicit EvdevRecording(const at_device_info &info);
    const at_device_info &info() const { return m_info; }

    // One report at the time (microseconds) with exactly these slots
    // touching; slots touching before and not listed lift.
    void addReport(qint64 timeUs, const QVector<Touch> &touches);
    // One record as it stands.
    void addRecord(qint64 timeUs, quint16 type, quint16 code, qint32 value);
    // One finger over reports at the rate, moving stepX device units a
    // report, then the report that lifts it; returns the time after it.
    qint64 addStroke(qint64 startUs, const Touch &first, int stepX, int reports, int perSecond);

    bool save(const QString &path) const;
    static Loaded load(const QString &path);
    // Saves the records so far, loads them back and plays them into the
    // reader as the device, which the reader already knows; the records are
    // then dropped and later ones continue from the touches they left.
    bool playThroughFile(const QString &path, RawInputReader &reader, RawInputState::DeviceHandle device);
    static void play(const QVector<input_event> &events, RawInputReader &reader, RawInputState::DeviceHandle device);

    // A device of width by height device units (one unit a tenth of a pixel
    // on the test screen) with the given slots.
    static at_device_info device(int slotCount, qint32 width = 19200, qint32 height = 10800);

private:
    at_device_info m_info;
    QVector<input_event> m_events;
    QHash<int, Touch> m_touching;
};
