#include "RawInputState.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRect>

#include <algorithm>
#include <cmath>

// The lines of every report show only when asked for
// (QT_LOGGING_RULES="ocuvi.touch.rawinput.debug=true").
Q_LOGGING_CATEGORY(lcRawInput, "ocuvi.touch.rawinput", QtInfoMsg)

namespace {

// About this many reports a second reach a stroke.
constexpr double strokeReportsPerSecond = 120;
// Sequences at least this long vote for their denominator.
constexpr qint64 votingSequenceMs = 500;
constexpr int denominatorCandidates = 3;
constexpr double pixelSlack = 1e-6;

QString votesText(const QList<RawInputState::DenominatorVote> &votes)
{
    QStringList entries;
    for (const RawInputState::DenominatorVote &vote : votes)
        entries.append(QStringLiteral("%1:%2").arg(vote.denominator).arg(vote.votes));
    return entries.join(QLatin1Char(' '));
}

}

QString RawInputState::startKey(const QPointF &position)
{
    return QStringLiteral("%1_%2").arg(position.x()).arg(position.y());
}

QPointF RawInputState::devicePointToScreen(const QScreen *screen, double x, double y)
{
    if (!screen)
        return QPointF();
    const QRect geometry = screen->geometry();
    const double px = x * geometry.width() + geometry.left();
    const double py = y * geometry.height() + geometry.top();
    const double ratio = screen->devicePixelRatio();
    // A position exactly on a pixel may come out of the division a hair
    // below it; it still belongs to that pixel.
    const auto down = [](double value) { return std::floor(value + pixelSlack); };
    if (ratio == 1)
        return QPointF(down(px), down(py));
    return QPointF(down(px * ratio) / ratio, down(py * ratio) / ratio);
}

int RawInputState::screenIndexAt(const QPoint &point)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (QScreen *under = QGuiApplication::screenAt(point))
        return screens.indexOf(under);
    for (int i = 0; i < screens.size(); ++i) {
        // A point on the right or bottom edge lies just outside the geometry.
        if (screens.at(i)->geometry().adjusted(0, 0, 1, 1).contains(point))
            return i;
    }
    return -1;
}

QScreen *RawInputState::screenForIndex(int index)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (index >= 0 && index < screens.size())
        return screens.at(index);
    return QGuiApplication::primaryScreen();
}

bool RawInputState::handleReport(DeviceHandle device, const RawReport &contacts, qint64 timeMs)
{
    Sequence &sequence = m_sequences[device];
    // An empty report between sequences starts nothing.
    if (contacts.isEmpty() && !sequence.running)
        return false;
    if (sequence.endedLast) {
        sequence.endedLast = false;
        m_pendingReports.remove(device);
        m_contactsByDevice.remove(device);
        dropStartKeys(device);
    }
    if (sequence.running) {
        ++sequence.reportCount;
    } else {
        sequence.running = true;
        sequence.startMs = timeMs;
        sequence.reportCount = 1;
    }
    mergeContacts(device, contacts);
    m_pendingReports[device].append(contacts);

    if (contacts.isEmpty()) {
        updateTouchPointSupressDenominator(device, sequence.reportCount, timeMs - sequence.startMs);
        sequence.running = false;
        sequence.reportCount = 0;
        sequence.endedLast = true;
        qCDebug(lcRawInput) << "Found no contacts in input event";
        return true;
    }
    if (!lcRawInput().isDebugEnabled())
        return false;
    const at_link &link = contacts.first().link;
    qCDebug(lcRawInput) << "touch area" << QRect(QPoint(link.xMin, link.yMin), QPoint(link.xMax, link.yMax));
    if (const QScreen *screen = m_screenByDevice.value(device)) {
        for (const at_contact &contact : contacts)
            qCDebug(lcRawInput) << "touch hid point" << devicePointToScreen(screen, contact.x, contact.y);
    }
    return false;
}

void RawInputState::mergeContacts(DeviceHandle device, const RawReport &contacts)
{
    RawReport &known = m_contactsByDevice[device];
    if (known.isEmpty()) {
        known = contacts;
        return;
    }
    // Later fingers come with higher ids; the first report's contacts stay first.
    qint32 highest = known.last().id;
    for (const at_contact &contact : contacts) {
        if (contact.id > highest) {
            known.append(contact);
            highest = contact.id;
        }
    }
}

void RawInputState::updateTouchPointSupressDenominator(DeviceHandle device, int reportCount, qint64 elapsedMs)
{
    QList<DenominatorVote> votes = m_denominatorVotes.value(device);
    if (votes.size() >= denominatorCandidates && elapsedMs < votingSequenceMs)
        return;
    const int denominator =
        elapsedMs > 0 ? std::max(1, int(std::floor(1000.0 * reportCount / elapsedMs / strokeReportsPerSecond))) : 1;
    qCInfo(lcRawInput) << "denominator" << denominator << "elapsed" << elapsedMs << "votes" << votesText(votes);
    const bool votes500 = elapsedMs >= votingSequenceMs;
    const auto known = std::find_if(votes.begin(), votes.end(),
                                    [denominator](const DenominatorVote &vote) { return vote.denominator == denominator; });
    bool added = false;
    if (known != votes.end()) {
        if (!votes500)
            return;
        ++known->votes;
    } else {
        votes.append({denominator, votes500 ? 1 : 0});
        added = true;
    }
    std::stable_sort(votes.begin(), votes.end(),
                     [](const DenominatorVote &a, const DenominatorVote &b) { return a.votes > b.votes; });
    if (added && votes.size() > denominatorCandidates)
        votes = votes.mid(0, denominatorCandidates);
    m_denominatorVotes.insert(device, votes);
}

int RawInputState::suppressDenominator(DeviceHandle device) const
{
    const QList<DenominatorVote> votes = m_denominatorVotes.value(device);
    return votes.isEmpty() ? 1 : votes.first().denominator;
}

void RawInputState::dropStartKeys(DeviceHandle device)
{
    for (auto it = m_deviceByStartKey.begin(); it != m_deviceByStartKey.end();) {
        if (it.value() == device)
            it = m_deviceByStartKey.erase(it);
        else
            ++it;
    }
}

void RawInputState::syncToTouchBegin(QScreen *screen, const QPointF &position)
{
    const QString key = startKey(position);
    for (auto it = m_contactsByDevice.cbegin(); it != m_contactsByDevice.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        const at_contact &first = it.value().first();
        const QPointF onScreen = devicePointToScreen(screen, first.x, first.y);
        qCInfo(lcRawInput) << "touchevent screen pos:" << position << "rawinput device pos" << onScreen;
        if (std::abs(onScreen.x() - position.x()) < 1 && std::abs(onScreen.y() - position.y()) < 1) {
            m_screenByDevice.insert(it.key(), screen);
            // One start key per device: the latest touch begin's.
            dropStartKeys(it.key());
            m_deviceByStartKey.insert(key, it.key());
            qCInfo(lcRawInput) << "touched on device:" << it.key();
            return;
        }
    }
}

QList<QPointF> RawInputState::getHidDataToPoints(const QPointF &start, bool *found, bool restart)
{
    if (found)
        *found = false;
    const auto keyed = m_deviceByStartKey.constFind(startKey(start));
    if (keyed == m_deviceByStartKey.cend())
        return {};
    if (found)
        *found = true;
    const DeviceHandle device = keyed.value();
    const auto contacts = m_contactsByDevice.constFind(device);
    if (contacts == m_contactsByDevice.cend())
        return {};
    const qint32 trackedId = contacts.value().isEmpty() ? 0 : contacts.value().first().id;
    const QList<RawReport> pending = m_pendingReports.take(device);
    int counter = restart ? 0 : m_reportCounters.value(device);
    const int denominator = suppressDenominator(device);
    // Without the screen of the match (its window is gone) there is nowhere to put a point.
    const QScreen *screen = m_screenByDevice.value(device);
    QList<QPointF> points;
    for (const RawReport &report : pending) {
        if (counter++ % denominator != 0 || !screen)
            continue;
        const auto tracked = std::find_if(report.cbegin(), report.cend(),
                                          [trackedId](const at_contact &contact) { return contact.id == trackedId; });
        if (tracked != report.cend())
            points.append(devicePointToScreen(screen, tracked->x, tracked->y));
    }
    m_reportCounters.insert(device, counter);
    qCInfo(lcRawInput) << "point count:" << points.size() << "denominator:" << denominator
            << votesText(m_denominatorVotes.value(device));
    return points;
}

void RawInputState::forgetScreen(const QScreen *screen)
{
    for (auto it = m_screenByDevice.begin(); it != m_screenByDevice.end();) {
        if (!it.value() || it.value() == screen)
            it = m_screenByDevice.erase(it);
        else
            ++it;
    }
}

void RawInputState::forgetDevice(DeviceHandle device)
{
    m_contactsByDevice.remove(device);
    m_screenByDevice.remove(device);
    m_pendingReports.remove(device);
    m_sequences.remove(device);
    m_reportCounters.remove(device);
    dropStartKeys(device);
}
