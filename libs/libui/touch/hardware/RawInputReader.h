#pragma once

#include "EvdevFrameParser.h"
#include "RawInputState.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class EvdevTouchDevice;
class QTouchEvent;
class QWindow;
class TouchScreenWatch;

// Reads the touch screens' own samples: each device's event records are
// parsed into reports for the raw-input state, a Qt touch begin matches a
// device, and the stroke recogniser takes the matched device's points.
// Without read access to the event nodes nothing arrives and strokes use
// Qt's touch points alone. GUI thread only.
class RawInputReader : public QObject
{
    Q_OBJECT

public:
    explicit RawInputReader(QObject *parent = nullptr);
    ~RawInputReader() override;

    // Opens the touch screens udev lists and those plugged in later.
    void openTouchScreens();
    // Opens one event node; false when it cannot be read or is no usable touch screen.
    bool openDevice(const QString &node);

    // A device described by info; false (one log line) for a device whose
    // ranges have no span, whose reports could not be placed.
    bool addDevice(RawInputState::DeviceHandle device, const at_device_info &info);
    void removeDevice(RawInputState::DeviceHandle device);
    // One record of a device, as its node gives it.
    void handleEvent(RawInputState::DeviceHandle device, const input_event &event);

    // For every TouchBegin of a window: matches a device to where it began.
    void handleTouchBegin(QWindow *window, QTouchEvent *event);
    QList<QPointF> getHidDataToPoints(const QPointF &start, bool *found, bool restart);

    RawInputState &state() { return m_state; }

private:
    void closeNode(const QString &node);
    void watchWindow(QWindow *window, QScreen *screen);
    static RawInputState::DeviceHandle handleForNode(const QString &node);

    RawInputState m_state;
    QHash<RawInputState::DeviceHandle, EvdevFrameParser> m_parsers;
    QHash<QString, EvdevTouchDevice *> m_nodes;
    TouchScreenWatch *m_watch = nullptr;
    // Windows whose destruction forgets the screens touches began on in them.
    QHash<QWindow *, QList<QPointer<QScreen>>> m_touchWindows;
};
