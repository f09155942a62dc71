/*
 * Ties the cards of one view to the transfer records the store keeps for one channel. Starting,
 * ending and failing a transfer write to the store; restore and follow read the records back and
 * bring the view's cards into line through the Cards interface. No record is cached here, so each
 * call works on what the store holds at that moment.
 */
#include "ContentTransferRecords.h"

#include "studiodesk/ChannelData.h"
#include "studiodesk/EpisodeInfoManager.h"
#include "studiodesk/scenario/PendingFileResults.h"
#include "studiodesk/UsingFileInfoManager.h"

#include <QDebug>

ContentTransferRecords::ContentTransferRecords(EpisodeInfoManager *store, QString sceneId, QString channelId)
    : m_pStore(store)
    , m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
{
}

TransitionData ContentTransferRecords::start(int fileType, const QString &path, const QString &md5,
                                             const QString &name, const QString &suffix)
{
    TransitionData record;
    record.md5 = md5;
    record.fileType = fileType;
    record.filePath = path;
    record.name = name;
    record.suffix = suffix;
    // A refused record is only logged; the caller still gets it and can show a card.
    if (!m_pStore->addTransitionData(m_strSceneId, m_strChannelId, record))
        qInfo() << "add transition data failed";
    return record;
}

void ContentTransferRecords::end(const QString &md5)
{
    m_pStore->removeTransitionData(m_strSceneId, m_strChannelId, md5);
}

void ContentTransferRecords::fail(const QString &md5)
{
    m_pStore->transitionFailed(m_strSceneId, m_strChannelId, md5);
}

QList<TransitionData> ContentTransferRecords::records() const
{
    ChannelData channel;
    if (!m_pStore->getChannelData(m_strSceneId, m_strChannelId, channel))
        return {};
    return channel.transitions;
}

bool ContentTransferRecords::isRecorded(const QString &md5) const
{
    ChannelData channel;
    return m_pStore->getChannelData(m_strSceneId, m_strChannelId, channel)
        && PendingFileResults::lastIndexOf(channel, md5) >= 0;
}

void ContentTransferRecords::restore(Cards &cards)
{
    // A copy of the records, because restoreOne ends some of them while the loop runs.
    const QList<TransitionData> pending = records();
    for (int i = pending.size() - 1; i >= 0; --i)
        restoreOne(cards, pending.at(i));
}

// A source made on the way is announced, and the view may follow the records at once.
void ContentTransferRecords::restoreOne(Cards &cards, const TransitionData &record)
{
    // A key that already has a card is left alone, so restoring twice makes no second card.
    if (cards.transferCardKeys().contains(record.md5))
        return;
    if (!m_pStore->usingFiles()->containsFile(record.md5)) {
        cards.showTransferCard(record);
        return;
    }
    // The source is made before the record ends, so the file is at no moment without both. The
    // record is read again after the source is added, so it must not refer into data which that
    // changes; restore passes an element of its own copy.
    cards.addPreparedFile(record.md5);
    end(record.md5);
}

void ContentTransferRecords::follow(Cards &cards) const
{
    ChannelData channel;
    if (!m_pStore->getChannelData(m_strSceneId, m_strChannelId, channel))
        return;
    QStringList recorded;
    for (const TransitionData &record : qAsConst(channel.transitions))
        recorded << record.md5;
    // Keys as they were before any card changed. With records A, B, C and cards B, D, the card D
    // goes, then C and A get cards unless their files are ready.
    const QStringList shown = cards.transferCardKeys();
    for (const QString &md5 : shown) {
        if (!recorded.contains(md5))
            cards.dropTransferCard(md5);
    }
    // A record whose file is ready is the restoring's to turn into a source.
    for (int i = channel.transitions.size() - 1; i >= 0; --i) {
        const QString &md5 = channel.transitions.at(i).md5;
        if (!shown.contains(md5) && !m_pStore->usingFiles()->containsFile(md5))
            cards.showTransferCard(channel.transitions.at(i));
    }
}
