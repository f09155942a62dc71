#include "SkizzePenPrivate.h"

#include "hardware/RenkoPen/RenkoPen.h"
#include "touch/VyoTouch.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>
#include <QX11Info>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstring>

namespace {

// A page key held past the long-press time repeats at this step.
constexpr int RepeatStepMs = 150;
constexpr int RecordSize = 26;
constexpr int PayloadSize = 24;
constexpr int RawDataIndexes = 3;

enum ReportCode { CodeNone = 0, CodeConnection = 1, CodeMotion = 2, CodeButtons = 3, CodeTip = 4,
                  CodeTipColour = 5, CodeTipStyle = 6, CodeBattery = 7 };

quint16 word(const unsigned char *p)
{
    return quint16(p[0] | (p[1] << 8));
}

// The order in which changed buttons are announced.
const SkizzePen::Button AnnounceOrder[] = {SkizzePen::ButtonTop, SkizzePen::ButtonMotion, SkizzePen::ButtonPageUp,
                                           SkizzePen::ButtonPageDown, SkizzePen::ButtonEraser, SkizzePen::ButtonTip};

}

std::atomic<SkizzePenPrivate *> SkizzePenPrivate::s_pen{nullptr};

SkizzePenPrivate::SkizzePenPrivate(SkizzePen *pen) : owner(pen)
{
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    clock = [steady] { return steady->elapsed(); };
}

SkizzePenPrivate::~SkizzePenPrivate()
{
    KitCleanup();
    s_pen = nullptr;
    QMutexLocker lock(&mutex);
    for (SkizzeDevice device : qAsConst(devices)) {
        for (int i = 0; i < RawDataIndexes; ++i)
            EnableHidRawData(device, i, true);
    }
}

void SkizzePenPrivate::initPen()
{
    s_pen = this;
    doubleClickTimer = new QTimer(owner);
    doubleClickTimer->setSingleShot(true);
    doubleClickTimer->setInterval(doubleClickMs);
    QObject::connect(doubleClickTimer, &QTimer::timeout, owner, [this] { onDoubleClickTimeout(); });
    KitInitialize(1, &SkizzePenPrivate::onPenAdd);
}

void SkizzePenPrivate::onPenAdd(SkizzeDevice device)
{
    SkizzePenPrivate *pen = s_pen;
    if (!pen)
        return;
    RegisterDeviceRemovedNotify(device, &SkizzePenPrivate::onPenRemove);
    RegisterDeviceDataReceivedNotify(device, &SkizzePenPrivate::onPenDataReady);
    for (int i = 0; i < RawDataIndexes; ++i)
        EnableHidRawData(device, i, false);
    {
        QMutexLocker lock(&pen->mutex);
        pen->devices.append(device);
    }
    char path[256] = {};
    GetHidDevicePath(device, path, int(sizeof(path)));
    qDebug() << path;
}

void SkizzePenPrivate::onPenRemove(SkizzeDevice device)
{
    SkizzePenPrivate *pen = s_pen;
    if (!pen)
        return;
    qDebug() << "removed";
    QMutexLocker lock(&pen->mutex);
    pen->devices.removeAll(device);
}

void SkizzePenPrivate::onPenDataReady(SkizzeDevice device, _SkizzeRawData *data, unsigned long length)
{
    SkizzePenPrivate *pen = s_pen;
    if (!pen || !data || length < RecordSize)
        return;
    unsigned char payload[PayloadSize];
    std::memcpy(payload, data->payload, PayloadSize);
    pen->dispatch(device, payload, data->code);
}

void SkizzePenPrivate::dispatch(SkizzeDevice device, const unsigned char *p, int code)
{
    const QByteArray hex = QByteArray(reinterpret_cast<const char *>(p), PayloadSize).toHex();
    switch (code) {
    case CodeNone:
        qDebug() << "none" << hex;
        break;
    case CodeConnection:
        setPenConnectStatus(device, p[0] == 1);
        break;
    case CodeMotion:
        setMotionData(p[0], qint16(word(p + 1)), qint16(word(p + 3)), word(p + 18));
        break;
    case CodeButtons:
        setButtonData(p[0], word(p + 1));
        break;
    case CodeTip:
        setTipData(p[0], word(p + 1), word(p + 9));
        break;
    case CodeTipColour:
        qDebug() << "tip_color" << hex;
        break;
    case CodeTipStyle:
        qDebug() << "tip_style" << hex;
        break;
    case CodeBattery:
        setBattery(p[0]);
        break;
    default:
        break;
    }
}

void SkizzePenPrivate::setPenConnectStatus(SkizzeDevice device, bool isConnected)
{
    qDebug() << isConnected;
    {
        QMutexLocker lock(&mutex);
        if (connected == isConnected)
            return;
        connected = isConnected;
    }
    if (isConnected) {
        for (int i = 0; i < RawDataIndexes; ++i)
            EnableHidRawData(device, i, false);
    } else {
        QMetaObject::invokeMethod(owner, [this] { timerValid = false; }, Qt::QueuedConnection);
    }
    emit owner->connectionChanged(isConnected);
}

void SkizzePenPrivate::setButtonData(quint8 bits, quint16 value)
{
    if (bits != 0 && (bits & SkizzePen::ButtonMask) == 0) {
        qInfo() << "unexpected button" << bits;
        return;
    }
    const SkizzePen::Buttons next(bits & SkizzePen::ButtonMask);
    SkizzePen::Buttons previous;
    int tipPressure = 0;
    {
        QMutexLocker lock(&mutex);
        previous = buttons;
        buttons = next;
        tipPressure = pressure;
    }
    if (next == previous) {
        // A repeated report: the long-press repeat is the pen thread's to decide.
        QMetaObject::invokeMethod(owner, [this] { onButtonsRepeated(); }, Qt::QueuedConnection);
        return;
    }
    qDebug() << value;
    for (SkizzePen::Button button : AnnounceOrder) {
        if (previous.testFlag(button) && !next.testFlag(button))
            emit owner->buttonReleased(button, next);
        else if (!previous.testFlag(button) && next.testFlag(button))
            emit owner->buttonPressed(button, next, tipPressure);
    }
}

void SkizzePenPrivate::setMotionData(quint8 bits, qint16 dx, qint16 dy, quint16 value)
{
    bool wasDown = false;
    {
        QMutexLocker lock(&mutex);
        motionDx = dx;
        motionDy = dy;
        wasDown = buttons.testFlag(SkizzePen::ButtonMotion);
    }
    setButtonData(bits, value);
    QMutexLocker lock(&mutex);
    if (motionMoveEnabled && wasDown && buttons.testFlag(SkizzePen::ButtonMotion))
        QMetaObject::invokeMethod(owner, [this, dx, dy] { moveCursor(dx, dy); }, Qt::QueuedConnection);
}

void SkizzePenPrivate::setTipData(quint8 bits, int tipPressure, quint16 value)
{
    bool wasDown = false;
    {
        QMutexLocker lock(&mutex);
        // The kit's range is 0..2047; anything above is clamped, not trusted.
        pressure = qBound(0, tipPressure, 2047);
        wasDown = buttons.testFlag(SkizzePen::ButtonTip);
    }
    setButtonData(bits, value);
    int now = 0;
    bool stillDown = false;
    {
        QMutexLocker lock(&mutex);
        stillDown = buttons.testFlag(SkizzePen::ButtonTip);
        now = pressure;
    }
    if (wasDown && stillDown) {
        qDebug() << "SkizzePen::pressure" << now;
        emit owner->pressureChanged(now);
    }
}

void SkizzePenPrivate::setBattery(int value)
{
    {
        QMutexLocker lock(&mutex);
        if (battery == value)
            return;
        battery = value;
    }
    emit owner->batteryChanged(value);
}

void SkizzePenPrivate::clearPressed()
{
    pressedButton = 0;
    repeatedPress = false;
}

void SkizzePenPrivate::onButtonPressed(SkizzePen::Button button, SkizzePen::Buttons down)
{
    if (down & ~SkizzePen::Buttons(button)) {
        qDebug() << "not only one";
        return;
    }
    timerValid = true;
    pressTime = now();
    if (button == pressedButton) {
        repeatedPress = true;
        doubleClickTimer->stop();
    }
    pressedButton = button;
    if (button == SkizzePen::ButtonMotion)
        emit owner->buttonMotionPressed();
    else if (button == SkizzePen::ButtonEraser)
        emit owner->buttonEraserPressed();
}

void SkizzePenPrivate::onButtonReleased(SkizzePen::Button button)
{
    if (button == pressedButton && timerValid) {
        if (now() - pressTime > longPressMs) {
            if (button == SkizzePen::ButtonPageUp)
                emit owner->buttonPageUpClicked();
            else if (button == SkizzePen::ButtonPageDown)
                emit owner->buttonPageDownClicked();
            clearPressed();
        } else if (button == SkizzePen::ButtonEraser) {
            emit owner->buttonEraserClicked();
            clearPressed();
        } else if (button == SkizzePen::ButtonMotion) {
            emit owner->buttonMotionClicked();
            clearPressed();
        } else if (button == SkizzePen::ButtonPageUp || button == SkizzePen::ButtonPageDown
                   || button == SkizzePen::ButtonTop) {
            if (repeatedPress) {
                if (button == SkizzePen::ButtonPageUp)
                    emit owner->buttonPageUpDblClicked();
                else if (button == SkizzePen::ButtonPageDown)
                    emit owner->buttonPageDownDblClicked();
                else
                    emit owner->buttonTopDblClicked();
                clearPressed();
            } else {
                doubleClickTimer->start();
            }
        } else {
            clearPressed();
        }
    }
    if (button == SkizzePen::ButtonMotion)
        emit owner->buttonMotionRelease();
    else if (button == SkizzePen::ButtonEraser)
        emit owner->buttonEraserRelease();
}

void SkizzePenPrivate::onDoubleClickTimeout()
{
    if (pressedButton == SkizzePen::ButtonPageUp) {
        qDebug() << "buttonPageUpClicked";
        emit owner->buttonPageUpClicked();
    } else if (pressedButton == SkizzePen::ButtonPageDown) {
        qDebug() << "buttonPageDownClicked";
        emit owner->buttonPageDownClicked();
    } else if (pressedButton == SkizzePen::ButtonTop) {
        emit owner->buttonTopClicked();
    }
    clearPressed();
}

void SkizzePenPrivate::onButtonsRepeated()
{
    if (!timerValid)
        return;
    const qint64 held = now() - pressTime;
    if (held < longPressMs) {
        repeatStep = -1;
        return;
    }
    const int step = int(held / RepeatStepMs);
    if (step == repeatStep)
        return;
    if (pressedButton == SkizzePen::ButtonPageUp) {
        repeatStep = step;
        if (VyoTouch::instance()->toggleTouchLocker())
            clearPressed();
        else
            emit owner->buttonPageUpClicked();
    } else if (pressedButton == SkizzePen::ButtonPageDown) {
        repeatStep = step;
        emit owner->buttonPageDownClicked();
    }
}

void SkizzePenPrivate::onRenkoKeys(char keys)
{
    quint8 bits = 0;
    if (keys & 0x1)
        bits |= SkizzePen::ButtonPageUp;
    if (keys & 0x2)
        bits |= SkizzePen::ButtonPageDown;
    setButtonData(bits, 0);
}

void SkizzePenPrivate::moveCursor(int dx, int dy)
{
    xcb_connection_t *connection = QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
    if (!connection)
        return;
    // Detail 1: the motion is relative to where the pointer is.
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_NONE, qint16(dx), qint16(dy), 0);
    xcb_flush(connection);
}
