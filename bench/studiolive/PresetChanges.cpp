/*
 * Picks the recorder's preset changes out of its log messages and checks them against the total it
 * logs at its end. read must come first: it fills the sorted times that mostWithin searches. An
 * error leaves the values read in place.
 */
#include "PresetChanges.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The times are logged to a tenth of a second: two changes a whole span
// apart may read a little less.
constexpr double kLoggedRounding = 0.05;

} // namespace

QString PresetChanges::read(const QStringList &messages)
{
    static const QRegularExpression change(
        QStringLiteral("^PlayerAVRecorder: at ([0-9.]+) s encoding .* the picture's quality to the \\w+ preset$"));
    static const QRegularExpression total(
        QStringLiteral("^PlayerAVRecorder: at most .* waited for the encoder; .*; ([0-9]+) preset changes$"));
    m_lines.clear();
    m_seconds.clear();
    int totals = 0;
    for (const QString &message : messages) {
        const QRegularExpressionMatch changed = change.match(message);
        if (changed.hasMatch()) {
            m_lines.append(message);
            m_seconds.append(changed.captured(1).toDouble());
        }
        const QRegularExpressionMatch ended = total.match(message);
        if (ended.hasMatch()) {
            m_count = ended.captured(1).toInt();
            ++totals;
        }
    }
    std::sort(m_seconds.begin(), m_seconds.end());
    if (totals != 1)
        return QStringLiteral("the recorder said its count of preset changes %1 times, not once").arg(totals);
    if (m_count != m_lines.size())
        return QStringLiteral("the recorder counted %1 preset changes and logged %2").arg(m_count).arg(m_lines.size());
    return {};
}

int PresetChanges::mostWithin(double seconds) const
{
    int most = 0;
    for (auto first = m_seconds.cbegin(); first != m_seconds.cend(); ++first) {
        // Counts the changes from this one up to, not including, the end of the span. For 10 s and
        // changes at 3.0, 12.9 and 13.0 the bound from the first is 12.95, so the third is left
        // out and the result is 2.
        const auto end = std::lower_bound(first, m_seconds.cend(), *first + seconds - kLoggedRounding);
        most = std::max(most, int(end - first));
    }
    return most;
}
