/*
 * Turns tables of touches into evdev records, stores them in a small binary file and feeds loaded
 * records to a reader one by one. addReport compares each report with the touches left by the one
 * before and writes only what differs, so reports must be added in time order. addStroke is built
 * on addReport, and playThroughFile chains save, load and play.
 */
#include "EvdevRecording.h"

#include <QDataStream>
#include <QFile>

namespace {

const QByteArray recordingMagic = QByteArrayLiteral("OCEVREC1");

}

EvdevRecording::EvdevRecording(const at_device_info &info) : m_info(info)
{
}

// Only the maxima are set here; the minima keep the defaults of at_link.
at_device_info EvdevRecording::device(int slotCount, qint32 width, qint32 height)
{
    at_device_info info;
    info.name = QStringLiteral("recorded touch screen");
    info.slotCount = slotCount;
    at_link link;
    link.xMax = width;
    link.yMax = height;
    info.links = {link};
    return info;
}

// Splits the time into whole seconds and the rest: 1500000 becomes 1 s and 500000 us.
void EvdevRecording::addRecord(qint64 timeUs, quint16 type, quint16 code, qint32 value)
{
    input_event event{};
    event.input_event_sec = timeUs / 1000000;
    event.input_event_usec = timeUs % 1000000;
    event.type = type;
    event.code = code;
    event.value = value;
    m_events.append(event);
}

void EvdevRecording::addReport(qint64 timeUs, const QVector<Touch> &touches)
{
    QHash<int, Touch> now;
    for (const Touch &touch : touches)
        now.insert(touch.slot, touch);
    // Slots that vanished are lifted first: the slot is selected, then its tracking id is set to
    // -1, which is how evdev ends a contact.
    for (auto it = m_touching.cbegin(); it != m_touching.cend(); ++it) {
        if (!now.contains(it.key())) {
            addRecord(timeUs, EV_ABS, ABS_MT_SLOT, it.key());
            addRecord(timeUs, EV_ABS, ABS_MT_TRACKING_ID, -1);
        }
    }
    for (const Touch &touch : touches) {
        // A slot not touching before compares against -1 values, so its id and non-negative
        // coordinates are all written. A finger going from x 100 to 110 at the same y writes only
        // its slot and the new x.
        const Touch before = m_touching.value(touch.slot, Touch{touch.slot, -1, -1, -1});
        addRecord(timeUs, EV_ABS, ABS_MT_SLOT, touch.slot);
        if (before.trackingId != touch.trackingId)
            addRecord(timeUs, EV_ABS, ABS_MT_TRACKING_ID, touch.trackingId);
        if (before.x != touch.x)
            addRecord(timeUs, EV_ABS, ABS_MT_POSITION_X, touch.x);
        if (before.y != touch.y)
            addRecord(timeUs, EV_ABS, ABS_MT_POSITION_Y, touch.y);
    }
    addRecord(timeUs, EV_KEY, BTN_TOUCH, touches.isEmpty() ? 0 : 1);
    // Closes the report; readers treat the records up to here as one moment.
    addRecord(timeUs, EV_SYN, SYN_REPORT, 0);
    m_touching = now;
}

qint64 EvdevRecording::addStroke(qint64 startUs, const Touch &first, int stepX, int reports, int perSecond)
{
    Touch touch = first;
    qint64 timeUs = startUs;
    for (int i = 0; i < reports; ++i) {
        // Computed from the start and not summed up, so rounding does not build up: at 60 a second
        // the reports fall at 0, 16666 and 33333 us. perSecond must not be zero.
        timeUs = startUs + qint64(i) * 1000000 / perSecond;
        addReport(timeUs, {touch});
        touch.x += stepX;
    }
    // The lift takes the next regular time: ten reports at 100 a second from 0 end at 90000 us,
    // and the lift and return value are 100000.
    timeUs = startUs + qint64(reports) * 1000000 / perSecond;
    addReport(timeUs, {});
    return timeUs;
}

bool EvdevRecording::save(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    const at_link link = m_info.links.value(0);
    // Raw bytes, without the length prefix that streaming a QByteArray would add, so load can
    // compare the start of the file directly.
    out.writeRawData(recordingMagic.constData(), recordingMagic.size());
    out << qint32(m_info.slotCount) << link.xMin << link.xMax << link.yMin << link.yMax << qint32(m_events.size());
    const int bytes = int(m_events.size() * sizeof(input_event));
    // Records are written in their memory layout, so the file suits only a program with the same
    // input_event layout.
    return out.writeRawData(reinterpret_cast<const char *>(m_events.constData()), bytes) == bytes;
}

// ok is set last, so a wrong magic, a broken header or too few record bytes all come back as not
// ok.
EvdevRecording::Loaded EvdevRecording::load(const QString &path)
{
    Loaded loaded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(recordingMagic.size()) != recordingMagic)
        return loaded;
    // The magic has been read from the file already, so the stream starts at the slot count.
    QDataStream in(&file);
    at_link link;
    qint32 slotCount = 0;
    qint32 count = 0;
    in >> slotCount >> link.xMin >> link.xMax >> link.yMin >> link.yMax >> count;
    if (in.status() != QDataStream::Ok || count < 0)
        return loaded;
    loaded.events.resize(count);
    const int bytes = int(count * sizeof(input_event));
    if (in.readRawData(reinterpret_cast<char *>(loaded.events.data()), bytes) != bytes)
        return loaded;
    loaded.info.name = path;
    loaded.info.slotCount = slotCount;
    loaded.info.links = {link};
    loaded.ok = true;
    return loaded;
}

void EvdevRecording::play(const QVector<input_event> &events, RawInputReader &reader,
                          RawInputState::DeviceHandle device)
{
    for (const input_event &event : events)
        reader.handleEvent(device, event);
}

bool EvdevRecording::playThroughFile(const QString &path, RawInputReader &reader, RawInputState::DeviceHandle device)
{
    if (!save(path))
        return false;
    const Loaded loaded = load(path);
    const at_link link = loaded.info.links.value(0);
    const at_link mine = m_info.links.value(0);
    // Checks that the header survived the trip before the reader sees any record.
    if (!loaded.ok || loaded.info.slotCount != m_info.slotCount || link.xMax != mine.xMax || link.yMax != mine.yMax)
        return false;
    play(loaded.events, reader, device);
    m_events.clear();
    return true;
}
