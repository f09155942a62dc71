#pragma once

#include "RawInputTypes.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QPointer>
#include <QScreen>
#include <QString>

class RawInputStateTestAccess;

// The touch screens' own reports, as the stroke recogniser takes them
// besides Qt's touch points: each device's running sequence of reports, the
// device matched to the screen and start position of a Qt touch begin, and
// how many reports to skip so that about 120 a second remain. Devices are
// known by a handle (their event node's number). GUI thread only.
class RawInputState
{
public:
    using DeviceHandle = int;

    struct DenominatorVote
    {
        int denominator = 1;
        int votes = 0;
        bool operator==(const DenominatorVote &other) const
        {
            return denominator == other.denominator && votes == other.votes;
        }
    };

    // One report of a device, stamped in milliseconds; true when it had no
    // contacts and so ended the device's sequence.
    bool handleReport(DeviceHandle device, const RawReport &contacts, qint64 timeMs);
    // Drops all a vanished device left behind (its votes stay).
    void forgetDevice(DeviceHandle device);
    // Matches the device whose first contact lies within a pixel of the Qt
    // touch begin at position on screen.
    void syncToTouchBegin(QScreen *screen, const QPointF &position);
    // The matched device's positions of the stroke's first contact from the
    // reports since the last call, every n-th report of the stroke only.
    QList<QPointF> getHidDataToPoints(const QPointF &start, bool *found, bool restart);
    // Forgets the screen matches on that screen.
    void forgetScreen(const QScreen *screen);

    int suppressDenominator(DeviceHandle device) const;
    QList<DenominatorVote> denominatorVotes(DeviceHandle device) const { return m_denominatorVotes.value(device); }
    // The contacts of a device's running sequence: its first report's and later fingers'.
    RawReport knownContacts(DeviceHandle device) const { return m_contactsByDevice.value(device); }

    // "x_y" of a touch-begin position.
    static QString startKey(const QPointF &position);
    // A normalised device point on a screen, to whole device pixels.
    static QPointF devicePointToScreen(const QScreen *screen, double x, double y);
    // The screen under a point, or whose geometry widened by a pixel to the
    // right and bottom holds it; -1 when none.
    static int screenIndexAt(const QPoint &point);
    // The screen of an index, the primary screen when out of range.
    static QScreen *screenForIndex(int index);

private:
    friend class ::RawInputStateTestAccess;

    struct Sequence
    {
        qint64 startMs = 0;
        int reportCount = 0;
        bool running = false;
        bool endedLast = false;
    };

    void mergeContacts(DeviceHandle device, const RawReport &contacts);
    void updateTouchPointSupressDenominator(DeviceHandle device, int reportCount, qint64 elapsedMs);
    void dropStartKeys(DeviceHandle device);

    QMap<DeviceHandle, RawReport> m_contactsByDevice;
    QHash<DeviceHandle, QPointer<QScreen>> m_screenByDevice;
    QHash<QString, DeviceHandle> m_deviceByStartKey;
    QHash<DeviceHandle, QList<RawReport>> m_pendingReports;
    QHash<DeviceHandle, QList<DenominatorVote>> m_denominatorVotes;
    QHash<DeviceHandle, Sequence> m_sequences;
    QHash<DeviceHandle, int> m_reportCounters;
};
