/*
 * Answers questions about a board's content by passing each one to the document store; nothing is
 * cached here, so an answer is as current as the store's. The store is held through a QPointer,
 * which turns null when the store is deleted, and the methods test it before use, so the object
 * may outlive its store.
 */
#include "BoardContentStats.h"

#include "VyoPainterBase/model/VyoDataMngr.h"

namespace VyoPainterBase {

namespace {

const quint8 kRightMark = 200;
const quint8 kWrongMark = 201;
const quint8 kHalfRightMark = 202;

} // namespace

BoardContentStats::BoardContentStats(QPointer<VyoDataMngr> store)
    : m_store(std::move(store))
{
}

quint64 BoardContentStats::itemCount() const
{
    // A negative count is raised to 0 before the cast; as quint64, -1 would read
    // 18446744073709551615.
    return m_store ? quint64(qMax<qint64>(0, m_store->getBlackBoardItemCount())) : 0;
}

quint64 BoardContentStats::pictureCount() const
{
    return m_store ? m_store->getBlackBoardPictureNum() : 0;
}

double BoardContentStats::pictureArea() const
{
    return m_store ? double(m_store->getBlackBoardPixMapAllSize()) : 0.0;
}

quint64 BoardContentStats::markCount(quint8 code) const
{
    if (!m_store)
        return 0;
    switch (code) {
    case kRightMark:
        return m_store->getHomeWorkRightImageNum();
    case kWrongMark:
        return m_store->getHomeWorkErrorImageNum();
    case kHalfRightMark:
        return m_store->getHomeWorkHarfRightImageNum();
    // Codes outside the three marks count as 0; good marks have no code here and come from
    // goodMarkCount().
    default:
        return 0;
    }
}

quint64 BoardContentStats::goodMarkCount() const
{
    return m_store ? m_store->getHomeWorkGoogImageNum() : 0;
}

quint64 BoardContentStats::audioCount() const
{
    return m_store ? m_store->getHomeWorkAudioNum() : 0;
}

quint64 BoardContentStats::videoCount() const
{
    return m_store ? m_store->getHomeWorkVideoNum() : 0;
}

QJsonArray BoardContentStats::audioData() const
{
    return m_store ? m_store->getHomeWorkAudioData() : QJsonArray();
}

QJsonArray BoardContentStats::videoData() const
{
    return m_store ? m_store->getHomeWorkVideoData() : QJsonArray();
}

bool BoardContentStats::audioPlaying() const
{
    return m_store && m_store->getHomeworkAudioPlayStatus();
}

void BoardContentStats::pauseAudio() const
{
    if (m_store)
        m_store->pauseHomeWorkPlayAudio();
}

void BoardContentStats::answerFileInfo(const QJsonObject &info, bool restart) const
{
    if (m_store)
        m_store->setAnswerHomeworkFileInfo(info, restart);
}

// Without a store the outputs keep the values passed in, so the caller has to initialise them.
void BoardContentStats::grade(int &good, int &second, int &right, int &wrong) const
{
    Q_UNUSED(second)
    if (!m_store)
        return;
    good = int(goodMarkCount());
    right = int(markCount(kRightMark));
    wrong = int(markCount(kWrongMark));
}

} // namespace VyoPainterBase
