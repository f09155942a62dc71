#pragma once

#include "RawInputTypes.h"

#include <QObject>
#include <QString>

#include <functional>

#include <linux/input.h>

class QSocketNotifier;
struct libevdev;

// One multitouch event node read through libevdev on the GUI thread. Every
// record, the ones libevdev replays after the kernel dropped events included,
// goes to the event handler; a read error (the device vanished) closes the
// node and calls the vanished handler once.
class EvdevTouchDevice : public QObject
{
    Q_OBJECT

public:
    using EventHandler = std::function<void(const input_event &)>;
    using VanishedHandler = std::function<void()>;

    explicit EvdevTouchDevice(const QString &node, QObject *parent = nullptr);
    ~EvdevTouchDevice() override;

    // Opens the node; false (with a log line) when it cannot be read or is no
    // multitouch device with slots.
    bool open();
    // The node's name, slot count and position ranges.
    const at_device_info &info() const { return m_info; }

    void setHandlers(const EventHandler &onEvent, const VanishedHandler &onVanished);

private:
    void readEvents();
    void close();

    QString m_node;
    int m_fd = -1;
    libevdev *m_device = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    at_device_info m_info;
    EventHandler m_onEvent;
    VanishedHandler m_onVanished;
};
