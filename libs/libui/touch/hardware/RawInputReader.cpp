#include "RawInputReader.h"

#include "EvdevTouchDevice.h"
#include "TouchScreenWatch.h"

#include <QDebug>
#include <QTouchEvent>
#include <QWindow>

namespace {

const QString eventNodePrefix = QStringLiteral("/dev/input/event");

}

RawInputReader::RawInputReader(QObject *parent) : QObject(parent)
{
}

RawInputReader::~RawInputReader() = default;

void RawInputReader::openTouchScreens()
{
    if (m_watch)
        return;
    m_watch = new TouchScreenWatch([this](const QString &node) { openDevice(node); },
                                   [this](const QString &node) { closeNode(node); }, this);
    m_watch->start();
}

RawInputState::DeviceHandle RawInputReader::handleForNode(const QString &node)
{
    bool numbered = false;
    const int number = node.startsWith(eventNodePrefix) ? node.mid(eventNodePrefix.size()).toInt(&numbered) : -1;
    return numbered ? number : -1;
}

bool RawInputReader::openDevice(const QString &node)
{
    const RawInputState::DeviceHandle handle = handleForNode(node);
    if (handle < 0 || m_nodes.contains(node))
        return false;
    auto *device = new EvdevTouchDevice(node, this);
    if (!device->open() || !addDevice(handle, device->info())) {
        delete device;
        return false;
    }
    device->setHandlers([this, handle](const input_event &event) { handleEvent(handle, event); },
                        [this, node] { closeNode(node); });
    m_nodes.insert(node, device);
    return true;
}

void RawInputReader::closeNode(const QString &node)
{
    EvdevTouchDevice *device = m_nodes.take(node);
    if (!device)
        return;
    removeDevice(handleForNode(node));
    // May be reached from the device's own read.
    device->deleteLater();
}

bool RawInputReader::addDevice(RawInputState::DeviceHandle device, const at_device_info &info)
{
    EvdevFrameParser parser(info);
    if (!parser.isUsable()) {
        qInfo() << "Touch screen" << info.name << "has no position span or no slots; its own samples are not read";
        return false;
    }
    m_parsers.insert(device, parser);
    return true;
}

void RawInputReader::removeDevice(RawInputState::DeviceHandle device)
{
    if (m_parsers.remove(device))
        m_state.forgetDevice(device);
}

void RawInputReader::handleEvent(RawInputState::DeviceHandle device, const input_event &event)
{
    const auto parser = m_parsers.find(device);
    if (parser == m_parsers.end() || !parser->handleEvent(event))
        return;
    m_state.handleReport(device, parser->report(), parser->reportTimeMs());
}

void RawInputReader::handleTouchBegin(QWindow *window, QTouchEvent *event)
{
    if (!window || !event || event->type() != QEvent::TouchBegin || event->touchPoints().isEmpty())
        return;
    const QPointF position = event->touchPoints().first().screenPos();
    QScreen *screen = RawInputState::screenForIndex(RawInputState::screenIndexAt(position.toPoint()));
    if (!screen)
        return;
    watchWindow(window, screen);
    m_state.syncToTouchBegin(screen, position);
}

void RawInputReader::watchWindow(QWindow *window, QScreen *screen)
{
    auto known = m_touchWindows.find(window);
    if (known == m_touchWindows.end()) {
        known = m_touchWindows.insert(window, {});
        connect(window, &QObject::destroyed, this, [this, window] {
            for (const QPointer<QScreen> &touched : m_touchWindows.take(window))
                m_state.forgetScreen(touched);
        });
    }
    if (!known->contains(screen))
        known->append(screen);
}

QList<QPointF> RawInputReader::getHidDataToPoints(const QPointF &start, bool *found, bool restart)
{
    return m_state.getHidDataToPoints(start, found, restart);
}
