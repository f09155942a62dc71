/*
 * Drives the tray icon and its blinking. The constructor decides whether there is an icon at all;
 * where there is none the pointer stays null, and the other methods test it before use. A
 * repeating timer calls changeIcon, which swaps the two icons by the parity of a counter until
 * stopFlash puts the normal icon back.
 */
#include "SystemTray.h"

#include <QOperatingSystemVersion>
#include <QPixmap>
#include <QTimer>

namespace {

constexpr int kFlashIntervalMs = 750;
constexpr int kBlankIconSide = 16;

} // namespace

SystemTray::SystemTray(QObject *parent)
    : QObject(parent)
{
    if (!isMenuBarIconSystem()) {
        m_pTrayIcon = new QSystemTrayIcon(this);
        // Forwards the icon's signal as this object's own, so listeners need not know whether an
        // icon exists.
        connect(m_pTrayIcon, &QSystemTrayIcon::activated, this, &SystemTray::activated);
    }
    loadIcons();
    setIcon(m_normalIcon);

    m_pFlashTimer = new QTimer(this);
    m_pFlashTimer->setInterval(kFlashIntervalMs);
    m_pFlashTimer->setSingleShot(false);
    connect(m_pFlashTimer, &QTimer::timeout, this, &SystemTray::changeIcon);
}

bool SystemTray::isMenuBarIconSystem()
{
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    return current.type() == QOperatingSystemVersion::MacOS
           && current >= QOperatingSystemVersion(QOperatingSystemVersion::MacOS, 10, 16);
}

void SystemTray::loadIcons()
{
    m_normalIcon = QIcon(QStringLiteral(":/resources/titleicon.png"));
    // A pixmap starts with undefined content, so it has to be filled before it can serve as the
    // blank icon.
    QPixmap blank(kBlankIconSide, kBlankIconSide);
    blank.fill(Qt::transparent);
    m_blankIcon = QIcon(blank);
}

bool SystemTray::setIcon(const QIcon &icon)
{
    const bool menuBarSystem = isMenuBarIconSystem();
    if (!menuBarSystem && m_pTrayIcon)
        m_pTrayIcon->setIcon(icon);
    // True means the icon was not set because the system uses the menu bar; it is not a success
    // flag.
    return menuBarSystem;
}

void SystemTray::setToolTip(const QString &toolTip)
{
    if (m_pTrayIcon)
        m_pTrayIcon->setToolTip(toolTip);
}

void SystemTray::show()
{
    if (m_pTrayIcon)
        m_pTrayIcon->show();
}

void SystemTray::hide()
{
    if (m_pTrayIcon)
        m_pTrayIcon->hide();
}

void SystemTray::setContextMenu(QMenu *menu)
{
    if (m_pTrayIcon)
        m_pTrayIcon->setContextMenu(menu);
}

QRect SystemTray::geometry() const
{
    return m_pTrayIcon ? m_pTrayIcon->geometry() : QRect();
}

void SystemTray::startFlash()
{
    // Starting an active timer would restart its interval, so repeated calls could hold back the
    // next blink.
    if (!m_pFlashTimer->isActive())
        m_pFlashTimer->start();
}

void SystemTray::stopFlash()
{
    if (!m_pFlashTimer->isActive())
        return;
    m_pFlashTimer->stop();
    // With the counter at 0 the next flash begins with the blank icon: the first tick makes it 1,
    // which is odd.
    m_iFlashCount = 0;
    setIcon(m_normalIcon);
}

// Where the desktop shows no tray (no notification area, no status-notifier
// host) an icon there would be the only way back to a hidden window.
bool SystemTray::isAvailable() const
{
    return isMenuBarIconSystem() || (m_pTrayIcon && QSystemTrayIcon::isSystemTrayAvailable());
}

void SystemTray::macThemeChanged()
{
    // Leaves the timer and the counter alone, so a running flash goes on from the normal icon at
    // its next tick.
    loadIcons();
    setIcon(m_normalIcon);
}

void SystemTray::changeIcon()
{
    ++m_iFlashCount;
    setIcon(m_iFlashCount % 2 ? m_blankIcon : m_normalIcon);
}
