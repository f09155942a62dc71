#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <QObject>

#include <memory>

class XcbKeyGrab;

// A system-wide hot key: one key with its modifiers, grabbed on the X root
// window so it fires while another program has the focus. Num Lock and Caps
// Lock do not hide it. The grab is released when the key is unregistered,
// replaced or the object destroyed.
class VYOCOMMONLIB_EXPORT QHotkey : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit QHotkey(QObject *parent = nullptr);
    ~QHotkey() override;

    QKeySequence shortcut() const;
    bool isRegistered() const;

    // Replaces the sequence (releasing the old grab). With autoRegister it
    // grabs the new one at once and returns whether X accepted the grab;
    // without, it only stores the sequence and returns true.
    bool setShortcut(const QKeySequence &shortcut, bool autoRegister = false);
    // Grabs or releases the stored sequence; returns whether the key is now
    // in the state asked for.
    bool setRegistered(bool registered);

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

signals:
    void activated();

private:
    QKeySequence m_shortcut;
    std::unique_ptr<XcbKeyGrab> m_grab;
};
