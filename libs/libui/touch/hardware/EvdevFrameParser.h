#pragma once

#include "RawInputTypes.h"

#include <QVector>

#include <linux/input.h>

// Turns a multitouch event node's records (protocol B: ABS_MT_SLOT,
// ABS_MT_TRACKING_ID, ABS_MT_POSITION_X/Y, ABS_MT_TOUCH_MAJOR/MINOR) into
// reports: at each SYN_REPORT, the contacts of every slot whose tracking id
// is not -1, in slot order. Events of slots beyond the device's count are
// dropped, like contacts beyond a digitizer's links.
class EvdevFrameParser
{
public:
    explicit EvdevFrameParser(const at_device_info &info = at_device_info());

    // A device with a link of non-zero X and Y spans and at least one slot.
    bool isUsable() const;
    const at_device_info &info() const { return m_info; }

    // True when the record ended a report; report() and reportTimeMs() then hold it.
    bool handleEvent(const input_event &event);
    const RawReport &report() const { return m_report; }
    qint64 reportTimeMs() const { return m_reportTimeMs; }

private:
    struct Slot
    {
        qint32 trackingId = -1;
        qint32 x = 0;
        qint32 y = 0;
        qint32 major = 0;
        qint32 minor = 0;
    };

    void handleAbs(const input_event &event);
    void buildReport(const input_event &event);
    Slot *currentSlot();

    at_device_info m_info;
    at_link m_link;
    QVector<Slot> m_slots;
    int m_slot = 0;
    bool m_overflowLogged = false;
    RawReport m_report;
    qint64 m_reportTimeMs = 0;
};
