#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>

// Wakes a running instance: an X11 ClientMessage carrying a code (1124 for
// "show and raise") sent to every top-level window whose _NET_WM_NAME is
// exactly the given title. A WakeEventFilter installed in the receiving
// process turns it back into a signal.
class WakeMessage
{
public:
    static constexpr quint32 kShowAndRaise = 1124;

    // Returns how many windows were sent the message (0 when none, or no X11).
    static int sendToTopLevel(const QString &title, quint32 code);
    // The atom name that marks the message type.
    static const char *messageAtomName();
};

class WakeEventFilter : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit WakeEventFilter(QObject *parent = nullptr);
    ~WakeEventFilter() override;

    // Installs itself on the application; removed again on destruction.
    void install();
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

signals:
    void wakeReceived(quint32 code, quint32 window);

private:
    quint32 m_atom = 0;
    bool m_installed = false;
};
