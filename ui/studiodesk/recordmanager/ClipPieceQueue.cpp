/*
 * Moves each piece file from queued to on the timeline, once. offer() may be called again with the
 * whole session list; startNext() names the first queued piece and takeNext() moves it over when
 * loaded.
 */
#include "ClipPieceQueue.h"

#include <QFileInfo>

void ClipPieceQueue::offer(const QStringList &pieces)
{
    if (pieces.isEmpty())
        return;
    if (m_folder.isEmpty())
        m_folder = QFileInfo(pieces.first()).absolutePath();
    m_newest = pieces.last();
    for (const QString &piece : pieces) {
        if (!piece.isEmpty() && !m_onTimeline.contains(piece) && !m_queued.contains(piece))
            m_queued << piece;
    }
}

QString ClipPieceQueue::startNext()
{
    // The piece stays queued while it loads, so offer() does not add it twice.
    m_loading = !m_queued.isEmpty();
    return m_loading ? m_queued.first() : QString();
}

bool ClipPieceQueue::nextIsNewest() const
{
    return !m_queued.isEmpty() && m_queued.first() == m_newest;
}

void ClipPieceQueue::takeNext()
{
    m_loading = false;
    if (!m_queued.isEmpty())
        m_onTimeline << m_queued.takeFirst();
}

void ClipPieceQueue::setWave(const QString &piece, const QString &picture)
{
    if (!piece.isEmpty())
        m_waves.insert(piece, picture);
}

QString ClipPieceQueue::waveOf(const QString &piece) const
{
    // An unknown piece and a picture since deleted both give an empty result.
    const QString picture = m_waves.value(piece);
    return QFileInfo::exists(picture) ? picture : QString();
}

void ClipPieceQueue::clear()
{
    *this = ClipPieceQueue();
}
