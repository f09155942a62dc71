#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>

class QKeyEvent;
class QMouseEvent;
class QTabletEvent;
class QTouchEvent;
class QWidget;
class QWindow;
class RawInputReader;
class VyoTouchPrivate;

// The process-wide touch-device manager: the device kind and finger counts
// the recognisers and the drawing board read, the touch screen's own samples,
// and what is known of the attached displays. Created on the first instance()
// call (from any thread); it, its state and its signals belong to the GUI
// thread.
class VyoTouch : public QObject
{
    Q_OBJECT

public:
    enum DeviceType { UnKnow = 0, Mouse = 1, TouchScreen = 2, TouchPad = 3, TabletDevice = 4 };
    Q_ENUM(DeviceType)

    static VyoTouch *instance();
    // Creates the manager before any input arrives; nothing else.
    static void start();

    DeviceType deviceType() const;
    int getTouchCount() const;
    int getMaxTouchCount() const;
    int getLastMaxTouchCount() const;
    bool isThinTouch() const;
    // No modifier while no modifier key is down, else those of the last key event seen.
    Qt::KeyboardModifiers keyboardModifiers() const;

    // Diagonal of the touch screen in inches as the host sets it; 0 uses the
    // screen's reported physical size.
    int touchScreenSize() const;
    void setTouchScreenSize(int inches);

    // The touch lock: toggled by a left click anywhere on the desktop while
    // toggleCondition answers true, or by a pen key; while locked and
    // appliesCondition answers true, touch input is blocked. lockChanged is
    // called at once with the present state.
    void enableTouchLocker(const std::function<bool()> &toggleCondition, const std::function<bool()> &appliesCondition,
                           const std::function<void(bool)> &lockChanged);
    // Unlocks without calling back and stops watching the desktop's clicks.
    void disableTouchLocker();
    bool isTouchLocked() const;
    // From a pen key; lockChanged follows from the event loop. False when the lock does not apply.
    bool toggleTouchLocker();

    // Watches every input event that reaches a window of the application
    // (installed on the application object from the event loop); never
    // consumes one except touch, and mouse made from it, while the lock applies.
    bool eventFilter(QObject *obj, QEvent *event) override;
    // Keys that edit text: the edit shortcuts, characters (with no modifier,
    // Shift or Keypad), Backspace, Delete, Home, End, Left and Right.
    static bool isKeyForEdit(QKeyEvent *e);
    // Pen-like touches on the vendor's displays; the second flag is not used.
    static void setThinTouchEnable(bool enable, bool = false);

    // A web page reports an edit field with the focus, or none any more.
    void onEnterWebEdit(QWidget *w = nullptr);
    void onLeaveWebEdit();

    // The reader of the touch screens' own samples, opened on first use.
    RawInputReader *rawInputReader();

    // Displays of the vendor, from the monitors' EDID. The first two decide
    // on their first call; hasVyoDisplay turns true once one is seen and
    // looks again only after a screen was added or removed.
    static bool hasLumetraR583();
    static bool hasPainterAccelerate();
    static bool hasVyoDisplay();

    // The system's touch settings as Linux has them: no Windows 11, no
    // system touch gestures to switch.
    static bool isWindows11() { return false; }
    static bool isTouchSystemGestureEnabled() { return false; }
    static void setSystemTouchGestureEnabled(bool) {}
    // The first touch screen Qt knows; maxTouchPoints (may be null) gets its point count.
    static bool hasTouchScreen(int *maxTouchPoints = nullptr);
    // The on-screen keyboard on demand: a per-user setting of the library
    // ("EnableDesktopModeAutoInvoke" in the touch settings file, off when
    // missing); switching it creates or removes the keyboard manager at once.
    static bool isVirtualKeyboardOnDemandEnabled();
    static void setVirtualKeyboardOnDemandEnabled(bool enable);
    // A present hidraw device, or USB chip-card reader, of those ids.
    static bool hasUsbHidDevice(ushort vid, ushort pid);
    static bool hasUsbSamrtCardDevice(ushort vid, ushort pid);

signals:
    void touchCountChanged(int touchPointCount);
    void maxTouchCountChanged(int touchPointCount);
    void noneClientAreaMousePressed(QWindow *w, const QPoint &p, bool isSynthesized);
    void mousePressed(QWindow *w, const QPoint &p, bool isSynthesized);
    void mouseWheeled(QWindow *w, const QPoint &p, bool isSynthesized);
    void watchedKeyReleased(QWindow *w, QKeyEvent *keyevent);
    void watchedKeyPressed(QWindow *w, QKeyEvent *keyevent);
    void touchBegin(const QPoint &pt = QPoint());
    void touchEnded();
    void threeFingerDblClicked();
    void hidDeviceInserted(ushort vid, ushort pid);
    void hidDeviceRemoved(ushort vid, ushort pid);
    void samrtCardDeviceInserted(ushort vid, ushort pid);
    void samrtCardDeviceRemoved(ushort vid, ushort pid);
    // Never emitted here: a host emits it so that pens return to their normal mode.
    void appAboutToQuit();
    void focusInWindowChanged(QWindow *w);

protected:
    // What the touch-device manager's filter asks before passing touch input on.
    bool canTouch() const;
    // A mouse button or wheel anywhere on the desktop (RawMouseWatch kinds).
    void updateMouse(int kind, int x, int y, bool pressed);

private slots:
    void onWindowDestroyed(QObject *w);

private:
    enum class FilterStep { Continue, Pass, Block };

    VyoTouch();
    // From the event loop: the input watch, devices plugged in and out, the
    // keyboard setting's file and the stall watch.
    void startDeferred();
    // When the application object goes: everything that needs it is released.
    void release();
    static void releaseAtExit() { instance()->release(); }
    void updateKeyboardManager();
    void watchSettingsFile();
    void checkStall();
    FilterStep filterMouse(QWindow *window, QMouseEvent *event);
    void filterTablet(QTabletEvent *event);
    FilterStep filterTouch(QWindow *window, QTouchEvent *event);
    void filterKey(QWindow *window, QKeyEvent *event);
    bool closeFilter(DeviceType atEntry);
    void parseWindowScreenTouch(QWindow *window, QTouchEvent *event);
    void beginSequence(QWindow *window, QTouchEvent *event);
    void endWindowTouch(QWindow *window);
    void udpateScreenTouchInfo();
    void triggerFourFingerGrab();
    void checkThreeFingerTap();
    ~VyoTouch() override;

    std::unique_ptr<VyoTouchPrivate> d;
};

// Starts every touch sequence: the recogniser that was triggered (its
// VyoGesture::Type) closes its stroke.
class VyoTouchResetEvent : public QEvent
{
public:
    explicit VyoTouchResetEvent(int gestureType);

    static QEvent::Type eventType();
    int gestureType() const { return m_gestureType; }

private:
    int m_gestureType;
};
