#include "EvdevFrameParser.h"

#include <QDebug>

#include <algorithm>

namespace {

// In doubles: the difference of two 32-bit values may not fit in one.
double normalisedOnSpan(qint32 value, qint32 minimum, qint32 maximum)
{
    return std::clamp((double(value) - minimum) / (double(maximum) - minimum), 0.0, 1.0);
}

}

EvdevFrameParser::EvdevFrameParser(const at_device_info &info)
    : m_info(info), m_link(info.links.isEmpty() ? at_link() : info.links.first()),
      m_slots(std::max(info.slotCount, 0))
{
}

bool EvdevFrameParser::isUsable() const
{
    return !m_info.links.isEmpty() && m_link.hasSpan() && !m_slots.isEmpty();
}

EvdevFrameParser::Slot *EvdevFrameParser::currentSlot()
{
    if (m_slot >= 0 && m_slot < m_slots.size())
        return &m_slots[m_slot];
    if (!m_overflowLogged) {
        m_overflowLogged = true;
        qInfo() << "Device reported more contacts than it has slots:" << m_info.name << "slot" << m_slot
                << "of" << m_slots.size();
    }
    return nullptr;
}

bool EvdevFrameParser::handleEvent(const input_event &event)
{
    if (!isUsable())
        return false;
    if (event.type == EV_ABS) {
        handleAbs(event);
        return false;
    }
    if (event.type == EV_SYN && event.code == SYN_REPORT) {
        buildReport(event);
        return true;
    }
    // SYN_DROPPED: the device layer brings the slots up to date again.
    return false;
}

void EvdevFrameParser::handleAbs(const input_event &event)
{
    if (event.code == ABS_MT_SLOT) {
        m_slot = event.value;
        return;
    }
    Slot *slot = nullptr;
    switch (event.code) {
    case ABS_MT_TRACKING_ID:
    case ABS_MT_POSITION_X:
    case ABS_MT_POSITION_Y:
    case ABS_MT_TOUCH_MAJOR:
    case ABS_MT_TOUCH_MINOR:
        slot = currentSlot();
        break;
    default:
        return;
    }
    if (!slot)
        return;
    switch (event.code) {
    case ABS_MT_TRACKING_ID:
        slot->trackingId = event.value < 0 ? -1 : event.value;
        break;
    case ABS_MT_POSITION_X:
        slot->x = event.value;
        break;
    case ABS_MT_POSITION_Y:
        slot->y = event.value;
        break;
    case ABS_MT_TOUCH_MAJOR:
        slot->major = event.value;
        break;
    default:
        slot->minor = event.value;
        break;
    }
}

void EvdevFrameParser::buildReport(const input_event &event)
{
    m_reportTimeMs = qint64(event.input_event_sec) * 1000 + event.input_event_usec / 1000;
    m_report.clear();
    const double xSpan = double(m_link.xMax) - m_link.xMin;
    const double ySpan = double(m_link.yMax) - m_link.yMin;
    for (const Slot &slot : qAsConst(m_slots)) {
        if (slot.trackingId < 0)
            continue;
        at_contact contact;
        contact.link = m_link;
        contact.id = slot.trackingId;
        contact.x = normalisedOnSpan(slot.x, m_link.xMin, m_link.xMax);
        contact.y = normalisedOnSpan(slot.y, m_link.yMin, m_link.yMax);
        contact.width = slot.major / std::abs(xSpan);
        contact.height = slot.minor / std::abs(ySpan);
        m_report.append(contact);
    }
}
