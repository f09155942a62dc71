#include "VyoTouch.h"
#include "VyoTouchPrivate.h"

#include "TouchEventTypes.h"
#include "hardware/DisplayDetector.h"
#include "hardware/RawInputReader.h"
#include "hardware/RawMouseWatch.h"
#include "hardware/UsbPresence.h"
#include "VirtualKeyboard/VirtualKeyboardManagerPrivate.h"

#include "Gesture/VyoFourFingerGrabRecognizer.h"
#include "Gesture/VyoGesture.h"
#include "Gesture/VyoGestureEvents.h"
#include "Gesture/VyoGestureRecognizer.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QThread>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QPointer>
#include <QScroller>
#include <QScrollerProperties>
#include <QSettings>
#include <QTabletEvent>
#include <QTime>
#include <QTimer>
#include <QTouchDevice>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>

namespace {

const char KeyboardOnDemandKey[] = "EnableDesktopModeAutoInvoke";
// Ticks of the stall watch, and the gap that counts as the event loop stalling.
constexpr int StallTickMs = 300;
constexpr int StallGapMs = 600;
// A real mouse press this long after the last pen event is the mouse again.
constexpr quint32 PenToMouseMs = 100;
constexpr int ThreeFingerFirstTapMs = 500;
constexpr int ThreeFingerDoubleTapMs = 1000;
constexpr int GrabTriggerFingers = 4;

// Keys whose presses and releases on a window are reported, in this order.
constexpr std::array<Qt::Key, 9> WatchedKeys = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                                Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                                Qt::Key_Space, Qt::Key_Home,  Qt::Key_End};

constexpr std::array<QKeySequence::StandardKey, 18> EditSequences = {
    QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Redo, QKeySequence::Undo,
    QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument, QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine, QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock, QKeySequence::SelectStartOfDocument, QKeySequence::SelectAll,
    QKeySequence::SelectEndOfDocument};

constexpr std::array<Qt::Key, 6> EditKeys = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home,
                                             Qt::Key_End, Qt::Key_Left, Qt::Key_Right};

QSettings touchSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ocuvi"), QStringLiteral("touch"));
}

bool isWatchedKey(int key)
{
    return std::find(WatchedKeys.begin(), WatchedKeys.end(), key) != WatchedKeys.end();
}

const char *deviceTypeName(VyoTouch::DeviceType type)
{
    return QMetaEnum::fromType<VyoTouch::DeviceType>().valueToKey(type);
}

QWidget *focusParent()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->parentWidget() : nullptr;
}

}

VyoTouch::VyoTouch() : d(new VyoTouchPrivate)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app) {
        moveToThread(app->thread());
        d->presence.moveToThread(app->thread());
    }
    if (app && QThread::currentThread() == app->thread())
        updateKeyboardManager();
    // Overshoot off for every scroller the application makes.
    QScrollerProperties scrolling;
    scrolling.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, 1);
    scrolling.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, 1);
    QScrollerProperties::setDefaultScrollerProperties(scrolling);
    QMetaObject::invokeMethod(this, [this] { startDeferred(); }, Qt::QueuedConnection);
}

void VyoTouch::startDeferred()
{
    if (d->filtering)
        return;
    d->filtering = true;
    // The application may be a QGuiApplication: qApp would cast it to a
    // QApplication.
    QCoreApplication::instance()->installEventFilter(this);
    connect(&d->presence, &UsbPresence::inserted, this, [this](UsbPresence::Kind kind, ushort vid, ushort pid) {
        if (kind == UsbPresence::HidDevice)
            emit hidDeviceInserted(vid, pid);
        else
            emit samrtCardDeviceInserted(vid, pid);
    });
    connect(&d->presence, &UsbPresence::removed, this, [this](UsbPresence::Kind kind, ushort vid, ushort pid) {
        if (kind == UsbPresence::HidDevice)
            emit hidDeviceRemoved(vid, pid);
        else
            emit samrtCardDeviceRemoved(vid, pid);
    });
    d->presence.startMonitor();
    updateKeyboardManager();
    watchSettingsFile();
    rawInputReader();
    d->stallWatch = std::make_unique<QTimer>();
    d->stallWatch->setInterval(StallTickMs);
    connect(d->stallWatch.get(), &QTimer::timeout, this, &VyoTouch::checkStall);
    d->lastTick = QTime::currentTime();
    d->stallWatch->start();
    qAddPostRoutine(&VyoTouch::releaseAtExit);
}

void VyoTouch::release()
{
    if (!d->filtering)
        return;
    d->filtering = false;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    disconnect(&d->presence, nullptr, this, nullptr);
    d->presence.stopMonitor();
    d->rawInputReader.reset();
    d->settingsWatch.reset();
    d->stallWatch.reset();
    d->mouseWatch.reset();
    delete d->keyboard;
    if (d->cursorHidden)
        QGuiApplication::restoreOverrideCursor();
    d->cursorHidden = false;
}

void VyoTouch::checkStall()
{
    const QTime now = QTime::currentTime();
    const int gap = d->lastTick.msecsTo(now);
    if (gap > StallGapMs)
        qInfo() << "Response anomaly?????" << d->lastTick.toString(QStringLiteral("hh:mm:ss.zzz")) << "->"
                << now.toString(QStringLiteral("hh:mm:ss.zzz")) << "Delta=" << gap;
    d->lastTick = now;
}

void VyoTouch::watchSettingsFile()
{
    // Stands in for the system's setting-change broadcast: the keyboard
    // setting may be switched by another program writing the file.
    const QFileInfo file(touchSettings().fileName());
    d->settingsWatch = std::make_unique<QFileSystemWatcher>();
    if (file.absoluteDir().exists())
        d->settingsWatch->addPath(file.absolutePath());
    if (file.exists())
        d->settingsWatch->addPath(file.absoluteFilePath());
    auto changed = [this, path = file.absoluteFilePath()] {
        if (QFileInfo::exists(path) && !d->settingsWatch->files().contains(path))
            d->settingsWatch->addPath(path);
        updateKeyboardManager();
    };
    connect(d->settingsWatch.get(), &QFileSystemWatcher::fileChanged, this, changed);
    connect(d->settingsWatch.get(), &QFileSystemWatcher::directoryChanged, this, changed);
}

void VyoTouch::updateKeyboardManager()
{
    const bool wanted = isVirtualKeyboardOnDemandEnabled();
    if (wanted && !d->keyboard)
        d->keyboard = new VirtualKeyboardManagerPrivate(this);
    else if (!wanted && d->keyboard)
        delete d->keyboard;
}

bool VyoTouch::isVirtualKeyboardOnDemandEnabled()
{
    return touchSettings().value(QString::fromLatin1(KeyboardOnDemandKey), 0).toInt() == 1;
}

void VyoTouch::setVirtualKeyboardOnDemandEnabled(bool enable)
{
    {
        QSettings settings = touchSettings();
        settings.setValue(QString::fromLatin1(KeyboardOnDemandKey), enable ? 1 : 0);
    }
    instance()->updateKeyboardManager();
}

void VyoTouch::onEnterWebEdit(QWidget *w)
{
    if (d->keyboard)
        d->keyboard->onEnterWebEdit(w);
}

void VyoTouch::onLeaveWebEdit()
{
    if (d->keyboard)
        d->keyboard->onLeaveWebEdit();
}

void VyoTouch::enableTouchLocker(const std::function<bool()> &toggleCondition,
                                 const std::function<bool()> &appliesCondition,
                                 const std::function<void(bool)> &lockChanged)
{
    d->lockToggleCondition = toggleCondition;
    d->lockAppliesCondition = appliesCondition;
    d->lockChanged = lockChanged;
    lockChanged(d->touchLocked);
    if (!d->mouseWatch)
        d->mouseWatch = std::make_unique<RawMouseWatch>();
    d->mouseWatch->install([this](int kind, int x, int y, bool pressed) { updateMouse(kind, x, y, pressed); });
}

void VyoTouch::disableTouchLocker()
{
    d->lockToggleCondition = nullptr;
    d->lockAppliesCondition = nullptr;
    d->lockChanged = nullptr;
    d->touchLocked = false;
    if (d->mouseWatch)
        d->mouseWatch->remove();
}

bool VyoTouch::isTouchLocked() const
{
    return d->touchLocked;
}

bool VyoTouch::toggleTouchLocker()
{
    if (!d->lockAppliesCondition || !d->lockAppliesCondition() || !d->lockChanged)
        return false;
    d->touchLocked = !d->touchLocked;
    QTimer::singleShot(0, this, [this] {
        if (d->lockChanged)
            d->lockChanged(d->touchLocked);
    });
    return true;
}

bool VyoTouch::canTouch() const
{
    return !(d->touchLocked && d->lockAppliesCondition && d->lockAppliesCondition());
}

void VyoTouch::updateMouse(int kind, int, int, bool pressed)
{
    if (kind != RawMouseWatch::LeftButton || !pressed || !d->lockToggleCondition || !d->lockChanged)
        return;
    const bool toggle = d->lockToggleCondition();
    qDebug() << toggle << d->touchLocked;
    if (!toggle)
        return;
    d->touchLocked = !d->touchLocked;
    d->lockChanged(d->touchLocked);
}

bool VyoTouch::hasTouchScreen(int *maxTouchPoints)
{
    if (maxTouchPoints)
        *maxTouchPoints = 0;
    for (const QTouchDevice *device : QTouchDevice::devices()) {
        if (device->type() != QTouchDevice::TouchScreen)
            continue;
        if (maxTouchPoints)
            *maxTouchPoints = device->maximumTouchPoints();
        qInfo() << "screen support " << device->maximumTouchPoints() << "touch points";
        return true;
    }
    return false;
}

bool VyoTouch::hasUsbHidDevice(ushort vid, ushort pid)
{
    return instance()->d->presence.has(UsbPresence::HidDevice, vid, pid);
}

bool VyoTouch::hasUsbSamrtCardDevice(ushort vid, ushort pid)
{
    return instance()->d->presence.has(UsbPresence::SmartCardReader, vid, pid);
}

void VyoTouch::setThinTouchEnable(bool enable, bool)
{
    VyoGestureRecognizer::setThinTouchEnabled(enable);
}

bool VyoTouch::isKeyForEdit(QKeyEvent *e)
{
    if (!e)
        return false;
    if (std::any_of(EditSequences.begin(), EditSequences.end(),
                    [e](QKeySequence::StandardKey key) { return e->matches(key); }))
        return true;
    const Qt::KeyboardModifiers modifiers = e->modifiers();
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier && modifiers != Qt::KeypadModifier)
        return false;
    if (e->key() < (1 << 24))
        return true;
    return std::find(EditKeys.begin(), EditKeys.end(), e->key()) != EditKeys.end();
}

bool VyoTouch::eventFilter(QObject *obj, QEvent *event)
{
    const DeviceType atEntry = d->deviceType;
    if (!obj->isWindowType())
        return closeFilter(atEntry);
    auto *window = static_cast<QWindow *>(obj);
    FilterStep step = FilterStep::Continue;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!d->touchWindow && d->thinTouch)
            d->thinTouch = false;
        Q_FALLTHROUGH();
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        step = filterMouse(window, static_cast<QMouseEvent *>(event));
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        filterKey(window, static_cast<QKeyEvent *>(event));
        break;
    case QEvent::ShortcutOverride:
        d->keyModifiers = static_cast<QKeyEvent *>(event)->modifiers();
        break;
    case QEvent::FocusIn:
        emit focusInWindowChanged(window);
        break;
    case QEvent::Wheel:
        emit mouseWheeled(window, static_cast<QWheelEvent *>(event)->globalPosF().toPoint(), false);
        break;
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        filterTablet(static_cast<QTabletEvent *>(event));
        break;
    case QEvent::NonClientAreaMouseButtonPress:
        emit noneClientAreaMousePressed(window, static_cast<QMouseEvent *>(event)->globalPos(), false);
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        step = filterTouch(window, static_cast<QTouchEvent *>(event));
        break;
    default:
        break;
    }
    if (step == FilterStep::Pass)
        return false;
    if (step == FilterStep::Block)
        return true;
    return closeFilter(atEntry);
}

bool VyoTouch::closeFilter(DeviceType atEntry)
{
    if (d->deviceType != atEntry)
        qInfo() << "device type:" << deviceTypeName(atEntry) << "->" << deviceTypeName(d->deviceType);
    const bool touching = d->deviceType == TouchScreen;
    if (touching != d->cursorHidden) {
        d->cursorHidden = touching;
        if (touching)
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        else
            QGuiApplication::restoreOverrideCursor();
    }
    if (d->keyboard)
        d->keyboard->setIsValidTouch(touching);
    return false;
}

void VyoTouch::filterKey(QWindow *window, QKeyEvent *event)
{
    const bool watched = isWatchedKey(event->key());
    if (event->type() == QEvent::KeyPress) {
        d->keyModifiers = event->modifiers();
        if (watched)
            emit watchedKeyPressed(window, event);
        return;
    }
    if (watched)
        emit watchedKeyReleased(window, event);
    d->keyModifiers = event->modifiers();
}

VyoTouch::FilterStep VyoTouch::filterMouse(QWindow *window, QMouseEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (event->type() == QEvent::MouseMove) {
        if (d->pressMoveCount != 0)
            ++d->pressMoveCount;
    } else if (press) {
        qInfo() << "mouse pressed" << event << "on" << QApplication::focusWidget() << "parent" << focusParent();
        d->pressMoveCount = 1;
    } else {
        qInfo() << "mouse released" << event << "on" << QApplication::focusWidget() << "parent" << focusParent()
                << "with move count:" << d->pressMoveCount - 1;
        d->pressMoveCount = 0;
    }
    if (event->source() == Qt::MouseEventSynthesizedByApplication && event->timestamp() == 0)
        return FilterStep::Pass;
    if (event->source() != Qt::MouseEventNotSynthesized) {
        if (!canTouch())
            return FilterStep::Block;
        if (press)
            emit mousePressed(window, event->globalPos(), true);
        return FilterStep::Continue;
    }
    if (event->type() == QEvent::MouseButtonRelease && d->penState != VyoTouchPrivate::PenIdle) {
        d->penState = VyoTouchPrivate::PenIdle;
        return FilterStep::Continue;
    }
    if (press && d->penState == VyoTouchPrivate::PenUp
        && quint32(quint32(event->timestamp()) - d->lastTabletTime) > PenToMouseMs)
        d->penState = VyoTouchPrivate::PenIdle;
    if (d->penState == VyoTouchPrivate::PenIdle)
        d->deviceType = Mouse;
    if (press)
        emit mousePressed(window, event->globalPos(), false);
    return FilterStep::Continue;
}

void VyoTouch::filterTablet(QTabletEvent *event)
{
    if (event->type() == QEvent::TabletPress) {
        d->penState = VyoTouchPrivate::PenDown;
        d->deviceType = TabletDevice;
        qInfo() << event;
    } else if (event->type() == QEvent::TabletRelease) {
        d->penState = VyoTouchPrivate::PenUp;
        qInfo() << event << event->timestamp();
    }
    d->lastTabletTime = quint32(event->timestamp());
}

VyoTouch::FilterStep VyoTouch::filterTouch(QWindow *window, QTouchEvent *event)
{
    if (event->type() == QEvent::TouchUpdate)
        ++d->touchUpdateCount;
    else
        qInfo() << event << "on" << QApplication::focusWidget() << "parent" << focusParent()
                << "with update count:" << d->touchUpdateCount;
    if (!VyoGestureRecognizer::isTouchScreenEvent(event)) {
        d->deviceType = Mouse;
        return FilterStep::Continue;
    }
    d->deviceType = TouchScreen;
    parseWindowScreenTouch(window, event);
    return canTouch() ? FilterStep::Continue : FilterStep::Block;
}

void VyoTouch::parseWindowScreenTouch(QWindow *window, QTouchEvent *event)
{
    connect(window, &QObject::destroyed, this, &VyoTouch::onWindowDestroyed, Qt::UniqueConnection);
    const QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    switch (event->type()) {
    case QEvent::TouchBegin:
        if (d->rawInputReader)
            d->rawInputReader->handleTouchBegin(window, event);
        if (!d->touchWindow)
            beginSequence(window, event);
        Q_FALLTHROUGH();
    case QEvent::TouchUpdate: {
        QList<QPoint> positions;
        positions.reserve(points.size());
        for (const QTouchEvent::TouchPoint &point : points) {
            positions.append(point.screenPos().toPoint());
            const QPointF shift = point.screenPos() - point.startScreenPos();
            const int largest = int(std::max(std::abs(shift.x()), std::abs(shift.y())));
            if (largest > d->maxTouchShift) {
                d->maxTouchShift = largest;
                VyoFourFingerGrabRecognizer::setMaxTouchShift(largest);
            }
        }
        d->windowTouchPoints.insert(window, positions);
        udpateScreenTouchInfo();
        break;
    }
    default:
        endWindowTouch(window);
        break;
    }
}

void VyoTouch::beginSequence(QWindow *window, QTouchEvent *event)
{
    d->touchWindow = window;
    d->lastMaxTouchCount = 0;
    d->maxTouchShift = 0;
    const QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    d->thinTouch = !points.isEmpty() && VyoGestureRecognizer::isThinContact(points.first());
    VyoGestureRecognizer::resetTriggeredGesture();
    VyoFourFingerGrabRecognizer::setMaxTouchShift(0);
    if (points.isEmpty())
        return;
    const QPointF first = points.first().screenPos();
    if (QWidget *popup = QApplication::activePopupWidget()) {
        if (!popup->rect().contains(popup->mapFromGlobal(first.toPoint()))) {
            // A press outside closes the pop-up as a mouse press would.
            QMouseEvent press(QEvent::MouseButtonPress, first, first, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(popup, &press);
        }
    }
    if (canTouch())
        emit touchBegin(first.toPoint());
}

void VyoTouch::endWindowTouch(QWindow *window)
{
    if (window == d->touchWindow) {
        d->windowTouchPoints.clear();
        d->touchWindow = nullptr;
        udpateScreenTouchInfo();
        emit touchEnded();
        return;
    }
    d->windowTouchPoints.remove(window);
    udpateScreenTouchInfo();
}

void VyoTouch::onWindowDestroyed(QObject *w)
{
    // The window is going, its QWindow part already gone: only its address
    // is used, so no cast that assumes the part.
    if (w && w->isWindowType())
        endWindowTouch(reinterpret_cast<QWindow *>(w));
}

void VyoTouch::udpateScreenTouchInfo()
{
    QList<QPoint> all;
    for (const QList<QPoint> &points : qAsConst(d->windowTouchPoints))
        all += points;
    if (!all.isEmpty()) {
        QRect bounds(all.first(), all.first());
        for (const QPoint &point : qAsConst(all))
            bounds |= QRect(point, point);
        d->touchCentre = bounds.center();
    }
    if (d->maxTouchCount == 0 && !all.isEmpty()) {
        if (!d->threeFingerTimer.isValid()) {
            d->threeFingerFirstTap = false;
            d->threeFingerTimer.start();
        } else if (d->threeFingerTimer.elapsed() >= ThreeFingerDoubleTapMs) {
            d->threeFingerFirstTap = false;
            d->threeFingerTimer.restart();
        }
    }
    if (all.size() != d->touchCount) {
        d->touchCount = all.size();
        qInfo() << "touch count changed. point(s):" << d->touchCount;
        emit touchCountChanged(d->touchCount);
    }
    if (d->maxTouchCount < d->touchCount) {
        if (d->maxTouchCount < GrabTriggerFingers && d->touchCount >= GrabTriggerFingers && canTouch())
            triggerFourFingerGrab();
        d->maxTouchCount = d->touchCount;
        emit maxTouchCountChanged(d->maxTouchCount);
    }
    if (d->lastMaxTouchCount < d->maxTouchCount)
        d->lastMaxTouchCount = d->maxTouchCount;
    if (d->touchCount == 0) {
        d->maxTouchShift = 0;
        d->maxTouchCount = 0;
    }
    checkThreeFingerTap();
}

void VyoTouch::triggerFourFingerGrab()
{
    const QList<QObject *> grabbing = VyoGesture::grabbedList();
    for (QObject *object : grabbing) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || !VyoGesture::grab(widget, VyoGesture::FourFingerGrab) || !widget->isVisible()
            || !widget->rect().contains(widget->mapFromGlobal(d->touchCentre)))
            continue;
        VyoGrabTriggeredEvent grab(d->touchCentre);
        QCoreApplication::sendEvent(widget, &grab);
        return;
    }
}

void VyoTouch::checkThreeFingerTap()
{
    if (d->maxTouchCount != 0 || !d->threeFingerTimer.isValid())
        return;
    if (d->lastMaxTouchCount == 3) {
        const qint64 elapsed = d->threeFingerTimer.elapsed();
        if (!d->threeFingerFirstTap && elapsed < ThreeFingerFirstTapMs) {
            d->threeFingerFirstTap = true;
            return;
        }
        if (d->threeFingerFirstTap && elapsed < ThreeFingerDoubleTapMs)
            emit threeFingerDblClicked();
    }
    d->threeFingerFirstTap = false;
    d->threeFingerTimer.invalidate();
}

VyoTouch::~VyoTouch()
{
    // An application object that outlives the manager (a static one) must
    // not call back into it when it goes.
    qRemovePostRoutine(&VyoTouch::releaseAtExit);
    release();
}

VyoTouch *VyoTouch::instance()
{
    static VyoTouch touch;
    return &touch;
}

void VyoTouch::start()
{
    instance();
}

VyoTouch::DeviceType VyoTouch::deviceType() const
{
    return d->deviceType;
}

int VyoTouch::getTouchCount() const
{
    return d->touchCount;
}

int VyoTouch::getMaxTouchCount() const
{
    return d->maxTouchCount;
}

int VyoTouch::getLastMaxTouchCount() const
{
    return d->lastMaxTouchCount;
}

bool VyoTouch::isThinTouch() const
{
    return d->thinTouch;
}

Qt::KeyboardModifiers VyoTouch::keyboardModifiers() const
{
    if (QGuiApplication::keyboardModifiers() == Qt::NoModifier)
        return Qt::NoModifier;
    return d->keyModifiers;
}

int VyoTouch::touchScreenSize() const
{
    return d->touchScreenSize;
}

void VyoTouch::setTouchScreenSize(int inches)
{
    d->touchScreenSize = inches;
}

RawInputReader *VyoTouch::rawInputReader()
{
    if (!d->rawInputReader) {
        d->rawInputReader = std::make_unique<RawInputReader>();
        d->rawInputReader->openTouchScreens();
    }
    return d->rawInputReader.get();
}

bool VyoTouch::hasLumetraR583()
{
    return DisplayDetector::shared().hasLumetraR583();
}

bool VyoTouch::hasPainterAccelerate()
{
    return DisplayDetector::shared().hasPainterAccelerate();
}

bool VyoTouch::hasVyoDisplay()
{
    return DisplayDetector::shared().hasVyoDisplay();
}

VyoTouchResetEvent::VyoTouchResetEvent(int gestureType) : QEvent(eventType()), m_gestureType(gestureType)
{
}

QEvent::Type VyoTouchResetEvent::eventType()
{
    return TouchEventTypes::registered().reset;
}
