#pragma once

#include "SkizzePen.h"

#include "DezareVedAzi.h"

#include <QList>
#include <QMutex>

#include <atomic>

class QTimer;
class RenkoPen;

// The pen's state and its kit callbacks. The report handlers run on the
// kit's threads and touch only the state under m_mutex; the click tracking
// (pressed button, times, timer) runs on the pen's thread alone.
class SkizzePenPrivate
{
public:
    explicit SkizzePenPrivate(SkizzePen *owner);
    ~SkizzePenPrivate();

    void initPen();

    // Kit threads.
    static void onPenAdd(SkizzeDevice device);
    static void onPenRemove(SkizzeDevice device);
    static void onPenDataReady(SkizzeDevice device, _SkizzeRawData *data, unsigned long length);

    // Any thread.
    void dispatch(SkizzeDevice device, const unsigned char *payload, int code);
    void setPenConnectStatus(SkizzeDevice device, bool connected);
    void setButtonData(quint8 buttons, quint16 value);
    void setMotionData(quint8 buttons, qint16 dx, qint16 dy, quint16 value);
    void setTipData(quint8 buttons, int pressure, quint16 value);
    void setBattery(int battery);

    // The pen's thread.
    void onButtonPressed(SkizzePen::Button button, SkizzePen::Buttons buttons);
    void onButtonReleased(SkizzePen::Button button);
    void onDoubleClickTimeout();
    void onButtonsRepeated();
    void onRenkoKeys(char keys);
    void moveCursor(int dx, int dy);
    qint64 now() const { return clock(); }
    void clearPressed();

    SkizzePen *owner;
    RenkoPen *renko = nullptr;
    QTimer *doubleClickTimer = nullptr;
    std::function<qint64()> clock;

    mutable QMutex mutex;
    QList<SkizzeDevice> devices;
    int battery = 0;
    bool connected = false;
    SkizzePen::Buttons buttons;
    int pressure = 0;
    int motionDx = 0;
    int motionDy = 0;
    bool motionMoveEnabled = false;

    // The pen's thread only.
    int pressedButton = 0;
    bool repeatedPress = false;
    bool timerValid = false;
    qint64 pressTime = 0;
    int repeatStep = -1;
    int longPressMs = 800;
    int doubleClickMs = 300;

private:
    // The kit's callbacks carry no context: the one live pen.
    static std::atomic<SkizzePenPrivate *> s_pen;
};
