#include "QHotkey.h"

#include "XcbKeyGrab.h"

#include <QCoreApplication>
#include <QDebug>

QHotkey::QHotkey(QObject *parent)
    : QObject(parent)
    , m_grab(std::make_unique<XcbKeyGrab>())
{
}

QHotkey::~QHotkey()
{
    setRegistered(false);
}

QKeySequence QHotkey::shortcut() const
{
    return m_shortcut;
}

bool QHotkey::isRegistered() const
{
    return m_grab->isGrabbed();
}

bool QHotkey::setShortcut(const QKeySequence &shortcut, bool autoRegister)
{
    setRegistered(false);
    m_shortcut = shortcut;
    return autoRegister ? setRegistered(true) : true;
}

bool QHotkey::setRegistered(bool registered)
{
    if (registered == isRegistered())
        return true;
    QCoreApplication *application = QCoreApplication::instance();
    if (!registered) {
        m_grab->ungrab();
        if (application)
            application->removeNativeEventFilter(this);
        return true;
    }
    if (!m_grab->grab(m_shortcut)) {
        qWarning() << "QHotkey: cannot grab" << m_shortcut.toString(QKeySequence::PortableText);
        return false;
    }
    if (application)
        application->installNativeEventFilter(this);
    return true;
}

bool QHotkey::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(result)
    if (eventType != "xcb_generic_event_t" || !m_grab->isPress(static_cast<xcb_generic_event_t *>(message)))
        return false;
    emit activated();
    return true;
}
