#include "SkizzePen.h"

#include "SkizzePenPrivate.h"

#include "hardware/RenkoPen/RenkoPen.h"
#include "touch/VyoTouch.h"

#include <QMutexLocker>

SkizzePen::SkizzePen() : d(std::make_unique<SkizzePenPrivate>(this))
{
    qRegisterMetaType<SkizzePen::Button>("SkizzePen::Button");
    qRegisterMetaType<SkizzePen::Buttons>("SkizzePen::Buttons");
    d->renko = new RenkoPen(this);
    connect(d->renko, &RenkoPen::keyDataChanged, this, [this](char keys) { d->onRenkoKeys(keys); });
    // Only a host emits it: the HID pen goes back to its own mode before the program ends.
    connect(VyoTouch::instance(), &VyoTouch::appAboutToQuit, d->renko, &RenkoPen::revertPen);
    connect(this, &SkizzePen::buttonPressed, this,
            [this](Button button, Buttons buttons, int) { d->onButtonPressed(button, buttons); });
    connect(this, &SkizzePen::buttonReleased, this, [this](Button button, Buttons) { d->onButtonReleased(button); });
    d->initPen();
}

SkizzePen::~SkizzePen() = default;

SkizzePen *SkizzePen::instance()
{
    static SkizzePen pen;
    return &pen;
}

bool SkizzePen::hasPen() const
{
    QMutexLocker lock(&d->mutex);
    return !d->devices.isEmpty();
}

bool SkizzePen::isConnected() const
{
    QMutexLocker lock(&d->mutex);
    return d->connected;
}

int SkizzePen::battery() const
{
    QMutexLocker lock(&d->mutex);
    return d->battery;
}

double SkizzePen::pressure(bool *tipDown) const
{
    QMutexLocker lock(&d->mutex);
    const bool down = d->buttons.testFlag(ButtonTip);
    if (tipDown)
        *tipDown = down;
    return down ? d->pressure / 2047.0 : 0;
}

void SkizzePen::setMotionMoveEnabled(bool enabled)
{
    QMutexLocker lock(&d->mutex);
    d->motionMoveEnabled = enabled;
}

void SkizzePen::setLongPressTimer(int ms)
{
    d->longPressMs = ms;
}

void SkizzePen::setDoubleClickInterval(int ms)
{
    d->doubleClickMs = ms;
    d->doubleClickTimer->setInterval(ms);
}

void SkizzePen::setClock(const std::function<qint64()> &clock)
{
    d->clock = clock;
}

bool SkizzePen::isMotionButtonLongPressed() const
{
    return d->pressedButton == ButtonMotion;
}

bool SkizzePen::isEraserButtonLongPressed() const
{
    return d->pressedButton == ButtonEraser;
}

SkizzePen::Button SkizzePen::longPressedButton() const
{
    if (d->pressedButton == 0 || !d->timerValid || d->now() - d->pressTime <= d->longPressMs)
        return NoButton;
    return Button(d->pressedButton);
}

void SkizzePen::changeMode(bool on)
{
    d->renko->changeMode(on);
}
