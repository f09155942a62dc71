#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QSystemTrayIcon>

class QMenu;
class QTimer;

// The studio's tray icon. It can blink between the application icon and a
// transparent one. Where the system shows icons in the menu bar (macOS 10.16
// and later) there is no tray icon and the operations do nothing.
class SystemTray : public QObject
{
    Q_OBJECT

public:
    explicit SystemTray(QObject *parent = nullptr);

    // Returns whether the system has no tray icon (the icon was not set).
    bool setIcon(const QIcon &icon);
    void setToolTip(const QString &toolTip);
    void show();
    void hide();
    void setContextMenu(QMenu *menu);
    // Where the icon sits on the screen; empty without an icon or a tray.
    QRect geometry() const;
    void startFlash();
    void stopFlash();
    // Whether the desktop shows the icon: a tray can take the hidden window.
    bool isAvailable() const;
    static bool isMenuBarIconSystem();

signals:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void appearanceModeChanged(bool bIsDarkTheme);

public slots:
    void macThemeChanged();

private slots:
    void changeIcon();

private:
    void loadIcons();

    QTimer *m_pFlashTimer = nullptr;
    QIcon m_normalIcon;
    QIcon m_blankIcon;
    int m_iFlashCount = 0;
    QSystemTrayIcon *m_pTrayIcon = nullptr;
};
