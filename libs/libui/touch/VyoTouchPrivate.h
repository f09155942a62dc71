#pragma once

#include "VyoTouch.h"

#include "hardware/RawInputReader.h"
#include "hardware/RawMouseWatch.h"
#include "hardware/UsbPresence.h"
#include "VirtualKeyboard/VirtualKeyboardManagerPrivate.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QTime>
#include <QTimer>

#include <functional>
#include <memory>

class QWindow;

// The manager's state, kept up to date by its application-wide filter.
class VyoTouchPrivate
{
public:
    enum PenState { PenIdle = 0, PenDown = 1, PenUp = 2 };

    VyoTouch::DeviceType deviceType = VyoTouch::UnKnow;
    // Global positions of the points of each touched window's last touch event.
    QHash<QWindow *, QList<QPoint>> windowTouchPoints;
    // Where the running sequence began; null while no finger is down. Only
    // compared: the window's destroyed() clears it.
    QWindow *touchWindow = nullptr;
    QPoint touchCentre;
    int touchCount = 0;
    int maxTouchCount = 0;
    int lastMaxTouchCount = 0;
    int maxTouchShift = 0;
    Qt::KeyboardModifiers keyModifiers = Qt::NoModifier;
    int touchScreenSize = 0;
    bool thinTouch = false;
    QElapsedTimer threeFingerTimer;
    bool threeFingerFirstTap = false;
    std::unique_ptr<RawInputReader> rawInputReader;
    UsbPresence presence;
    std::function<bool()> lockToggleCondition;
    std::function<bool()> lockAppliesCondition;
    std::function<void(bool)> lockChanged;
    bool touchLocked = false;
    std::unique_ptr<RawMouseWatch> mouseWatch;
    QPointer<VirtualKeyboardManagerPrivate> keyboard;

    // The filter's own record.
    PenState penState = PenIdle;
    quint32 lastTabletTime = 0;
    int pressMoveCount = 0;
    int touchUpdateCount = 0;
    bool cursorHidden = false;
    bool filtering = false;

    std::unique_ptr<QFileSystemWatcher> settingsWatch;
    std::unique_ptr<QTimer> stallWatch;
    QTime lastTick;
};
