#include "EvdevTouchDevice.h"

#include <QDebug>
#include <QFile>
#include <QSocketNotifier>

#include <libevdev/libevdev.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

EvdevTouchDevice::EvdevTouchDevice(const QString &node, QObject *parent) : QObject(parent), m_node(node)
{
}

EvdevTouchDevice::~EvdevTouchDevice()
{
    close();
}

void EvdevTouchDevice::setHandlers(const EventHandler &onEvent, const VanishedHandler &onVanished)
{
    m_onEvent = onEvent;
    m_onVanished = onVanished;
}

bool EvdevTouchDevice::open()
{
    m_fd = ::open(QFile::encodeName(m_node).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        // Without the input group or a uaccess rule the node stays closed.
        qInfo() << "Touch screen" << m_node << "cannot be read:" << std::strerror(errno);
        return false;
    }
    const int created = libevdev_new_from_fd(m_fd, &m_device);
    if (created < 0) {
        qInfo() << "Touch screen" << m_node << "is no input device:" << std::strerror(-created);
        close();
        return false;
    }
    if (!libevdev_has_event_code(m_device, EV_ABS, ABS_MT_SLOT)
        || !libevdev_has_event_code(m_device, EV_ABS, ABS_MT_POSITION_X)
        || !libevdev_has_event_code(m_device, EV_ABS, ABS_MT_POSITION_Y)) {
        qInfo() << "Touch screen" << m_node << "reports no multitouch slots; its own samples are not read";
        close();
        return false;
    }
    // Report times on the monotonic clock, so a clock change cannot stretch a sequence.
    libevdev_set_clock_id(m_device, CLOCK_MONOTONIC);
    const input_absinfo *x = libevdev_get_abs_info(m_device, ABS_MT_POSITION_X);
    const input_absinfo *y = libevdev_get_abs_info(m_device, ABS_MT_POSITION_Y);
    at_link link;
    link.xMin = x->minimum;
    link.xMax = x->maximum;
    link.yMin = y->minimum;
    link.yMax = y->maximum;
    m_info.name = m_node + QLatin1Char(' ') + QString::fromUtf8(libevdev_get_name(m_device));
    m_info.slotCount = libevdev_get_num_slots(m_device);
    m_info.links = {link};
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EvdevTouchDevice::readEvents);
    qInfo() << "Register TouchScreen Input" << m_info.name << "slots" << m_info.slotCount;
    return true;
}

void EvdevTouchDevice::readEvents()
{
    unsigned int flags = LIBEVDEV_READ_FLAG_NORMAL;
    for (;;) {
        input_event event;
        const int status = libevdev_next_event(m_device, flags, &event);
        if (status == LIBEVDEV_READ_STATUS_SUCCESS || status == LIBEVDEV_READ_STATUS_SYNC) {
            // After SYN_DROPPED libevdev hands out the changes that were lost.
            if (status == LIBEVDEV_READ_STATUS_SYNC)
                flags = LIBEVDEV_READ_FLAG_SYNC;
            if (m_onEvent)
                m_onEvent(event);
            continue;
        }
        if (status == -EAGAIN) {
            if (flags == LIBEVDEV_READ_FLAG_SYNC) {
                flags = LIBEVDEV_READ_FLAG_NORMAL;
                continue;
            }
            return;
        }
        qInfo() << "Touch screen" << m_node << "read failed:" << std::strerror(-status);
        close();
        if (m_onVanished)
            m_onVanished();
        return;
    }
}

void EvdevTouchDevice::close()
{
    // Called from the notifier's own signal too: it goes once the read returns.
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
    }
    m_notifier = nullptr;
    if (m_device)
        libevdev_free(m_device);
    m_device = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
