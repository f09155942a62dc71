#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;
struct udev;
struct udev_monitor;

// Finds the event nodes of the touch screens through udev
// (ID_INPUT_TOUCHSCREEN=1) and follows them being plugged in and out.
class TouchScreenWatch : public QObject
{
    Q_OBJECT

public:
    using NodeHandler = std::function<void(const QString &node)>;

    TouchScreenWatch(const NodeHandler &added, const NodeHandler &removed, QObject *parent = nullptr);
    ~TouchScreenWatch() override;

    // Reports every touch screen present now, then listens for changes.
    void start();

private:
    void receive();

    NodeHandler m_added;
    NodeHandler m_removed;
    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
};
