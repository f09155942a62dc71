#include "VyoTouch.h"

#include "TouchEventTypes.h"
#include "hardware/DisplayDetector.h"
#include "hardware/RawInputReader.h"
#include "hardware/RawMouseWatch.h"
#include "hardware/UsbPresence.h"
#include "VirtualKeyboard/VirtualKeyboardManagerPrivate.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QTouchDevice>

// The manager's state. The application-wide input watch keeps the device
// kind, the counts and the thin flag up to date; until then they keep the
// values a machine without input would show.
class VyoTouchPrivate
{
public:
    VyoTouch::DeviceType deviceType = VyoTouch::UnKnow;
    int touchCount = 0;
    int maxTouchCount = 0;
    int lastMaxTouchCount = 0;
    Qt::KeyboardModifiers keyModifiers = Qt::NoModifier;
    int touchScreenSize = 0;
    bool thinTouch = false;
    std::unique_ptr<RawInputReader> rawInputReader;
    UsbPresence presence;
    std::function<bool()> lockToggleCondition;
    std::function<bool()> lockAppliesCondition;
    std::function<void(bool)> lockChanged;
    bool touchLocked = false;
    std::unique_ptr<RawMouseWatch> mouseWatch;
    QPointer<VirtualKeyboardManagerPrivate> keyboard;
};

namespace {

const char KeyboardOnDemandKey[] = "EnableDesktopModeAutoInvoke";

QSettings touchSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ocuvi"), QStringLiteral("touch"));
}

}

VyoTouch::VyoTouch() : d(new VyoTouchPrivate)
{
    if (QCoreApplication *app = QCoreApplication::instance()) {
        moveToThread(app->thread());
        d->presence.moveToThread(app->thread());
    }
    QMetaObject::invokeMethod(this, [this] { startDeferred(); }, Qt::QueuedConnection);
}

void VyoTouch::startDeferred()
{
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

VyoTouch::~VyoTouch() = default;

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
