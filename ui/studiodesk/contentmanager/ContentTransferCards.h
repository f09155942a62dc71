#pragma once

#include <QList>
#include <QString>

class QVBoxLayout;
class TransitionNodeWidget;
struct TransitionData;

// The transfer cards of a content area, one per file still on its way to
// becoming a source, in the order they were added. In the strip they follow
// the area's tiles. A failed card stays until removed but no longer counts
// as pending. GUI thread.
class ContentTransferCards
{
public:
    ContentTransferCards(const QString &sceneId, const QString &channelId);

    // A new card for the record, placed after the strip's tileCount tiles
    // and the cards before it.
    TransitionNodeWidget *add(const TransitionData &record, QVBoxLayout *strip, int tileCount);
    // Takes the card out of the strip and deletes it once control returns.
    void remove(TransitionNodeWidget *card, QVBoxLayout *strip);
    bool hasPending(const QString &md5) const;
    int pendingCount() const;
    // Every card asks to be deleted, the last one first.
    void abortAll() const;
    QList<TransitionNodeWidget *> cards() const { return m_listTransitionNodes; }

private:
    QString m_strSceneId;
    QString m_strChannelId;
    QList<TransitionNodeWidget *> m_listTransitionNodes;
};
