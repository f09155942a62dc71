/*
 * Counts unpacked bytes against the declared total, calls back only when the whole percentage
 * changes, and forwards message lines if a receiver is set.
 */
#include "ExtractProgress.h"

ExtractProgress::ExtractProgress(const ArchiveExtractor::Options &options) : m_options(options)
{
}

void ExtractProgress::setTotal(quint64 bytes)
{
    m_total = bytes;
}

void ExtractProgress::addUnpacked(quint64 bytes)
{
    m_unpacked += bytes;
    if (m_total == 0 || !m_options.progress)
        return;
    // Whole per cent, truncated; an archive that unpacks to more than it
    // declared stops at 100.
    const auto share = static_cast<unsigned __int128>(m_unpacked) * 100 / m_total;
    const int percent = share >= 100 ? 100 : int(share);
    // The last value starts at -1, so 0 is reported too. With a total of 300 bytes, 200 unpacked
    // give 66 and 201 give 67.
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    m_options.progress(percent, label(m_options.labelPrefix, percent));
}

void ExtractProgress::line(const QString &text) const
{
    if (m_options.line)
        m_options.line(text);
}

void ExtractProgress::line(const char *prefix, const QString &path) const
{
    line(QString::fromUtf8(prefix) + path);
}

QString ExtractProgress::label(const QString &prefix, int percent)
{
    return QStringLiteral("%1 %2%").arg(prefix).arg(percent);
}
