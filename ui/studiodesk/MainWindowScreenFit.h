#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

class QScreen;
class QWidget;
class VyoConfirmDialog;

// Keeps the main window inside the available area of one screen and lets the
// platform apply that screen's scale: on later shows, after a display change
// (with an offer to restart) and after a drag onto another screen. On X11 a
// display change is a screen's new geometry, or a screen added or removed.
class MainWindowScreenFit : public QObject
{
    Q_OBJECT

public:
    // The size a display change gives the window.
    static constexpr QSize DefaultSize{1152, 728};
    static constexpr int RefitDelayMs = 200;
    static constexpr int PromptDelayMs = 1000;
    // A change to 1024 x 768, and every change this long after it, is ignored.
    static constexpr int IgnoreMs = 2000;

    explicit MainWindowScreenFit(QWidget *window);

    // The size after a display change: a window too large for the available
    // size is cut to it less 2 pixels; one that fits becomes the default size
    // where that fits too, unless maximised.
    static QSize refitSize(const QSize &window, const QSize &available, bool maximized);
    // Two screens share a scale when their ratios print alike.
    static QString ratioText(const QScreen *screen);
    static bool fitsIn(const QSize &size, const QSize &available);

    // A frameless window's own maximised state: it is never set to the default size.
    void setMaximized(bool maximized) { m_maximized = maximized; }
    // Every show but the first.
    void placeOnLaterShow();
    void handleDisplayChange(int cx, int cy);
    // A drag of the frameless window ended.
    void windowMoveFinished();
    // The screen the window was placed on.
    void setCurrentScreen(QScreen *screen) { m_currentScreen = screen; }

signals:
    // The user chose "Restart" after a display change.
    void restartAsked();

private:
    void watchScreen(QScreen *screen);
    void refit();
    void offerRestart();

    QWidget *m_window;
    QPointer<QScreen> m_currentScreen;
    QPointer<VyoConfirmDialog> m_prompt;
    bool m_maximized = false;
    bool m_ignoreDisplayChange = false;
};
