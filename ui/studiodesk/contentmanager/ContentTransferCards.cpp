/*
 * Makes, orders and disposes of the cards of one channel. The strip passed to a call lays the
 * widgets out, while the list here keeps their order and answers the queries. Cards must come and
 * go through this class, because the place of a new card is computed from the list's length.
 */
#include "ContentTransferCards.h"

#include "studiodesk/channelmanager/TransitionNodeWidget.h"
#include "studiodesk/TransitionData.h"

#include <QVBoxLayout>

ContentTransferCards::ContentTransferCards(const QString &sceneId, const QString &channelId)
    : m_strSceneId(sceneId)
    , m_strChannelId(channelId)
{
}

TransitionNodeWidget *ContentTransferCards::add(const TransitionData &record, QVBoxLayout *strip, int tileCount)
{
    auto *card = new TransitionNodeWidget(record.md5, record.fileType, record.filePath, record.name, record.suffix);
    card->setSceneChannel(m_strSceneId, m_strChannelId);
    // With 3 tiles and 2 cards the new card goes in at index 5.
    strip->insertWidget(tileCount + m_listTransitionNodes.size(), card, 0, Qt::AlignHCenter);
    m_listTransitionNodes.append(card);
    return card;
}

void ContentTransferCards::remove(TransitionNodeWidget *card, QVBoxLayout *strip)
{
    m_listTransitionNodes.removeOne(card);
    strip->removeWidget(card);
    card->setParent(nullptr);
    // Deferred, so a card whose own signal led here can still return from it.
    card->deleteLater();
}

bool ContentTransferCards::hasPending(const QString &md5) const
{
    for (const TransitionNodeWidget *card : m_listTransitionNodes) {
        if (card->isPendingFor(md5))
            return true;
    }
    return false;
}

int ContentTransferCards::pendingCount() const
{
    int count = 0;
    for (const TransitionNodeWidget *card : m_listTransitionNodes)
        count += card->isInTransfer() ? 1 : 0;
    return count;
}

void ContentTransferCards::abortAll() const
{
    // Walks a copy, since a card's request may lead back to remove, which shortens the list.
    const QList<TransitionNodeWidget *> cards = m_listTransitionNodes;
    for (int i = cards.size() - 1; i >= 0; --i)
        cards.at(i)->requestDelete();
}
