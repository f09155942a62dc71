#pragma once

#include "studiodesk/TransitionData.h"

#include <QList>
#include <QString>
#include <QStringList>

class EpisodeInfoManager;

// A channel's files still uploading or converting as the scenario keeps them.
// Both views of a channel, the left pane's area and the source strip, show
// their transfer cards from these records: a view that starts, ends or fails
// a transfer writes it here and the other view follows. GUI thread.
class ContentTransferRecords
{
public:
    // A view's cards.
    class Cards
    {
    public:
        // A card for the record: a failed record's card shows the failure,
        // any other starts its transfer or joins the one running.
        virtual void showTransferCard(const TransitionData &record) = 0;
        // The transfer ended elsewhere (finished or deleted): the card goes quietly.
        virtual void dropTransferCard(const QString &md5) = 0;
        virtual QStringList transferCardKeys() const = 0;
        // A file ready meanwhile becomes a source.
        virtual QString addPreparedFile(const QString &md5) = 0;

    protected:
        ~Cards() = default;
    };

    ContentTransferRecords(EpisodeInfoManager *store, QString sceneId, QString channelId);

    // Records a new transfer; the record, also when the store has no such channel.
    TransitionData start(int fileType, const QString &path, const QString &md5, const QString &name,
                         const QString &suffix);
    // Finished or deleted: the last record of the key goes.
    void end(const QString &md5);
    void fail(const QString &md5);
    bool isRecorded(const QString &md5) const;
    QList<TransitionData> records() const;
    // Cards of the records from the last to the first; a record whose file
    // is ready meanwhile becomes a source instead.
    void restore(Cards &cards);
    // The card of one record, or its source when its file is ready.
    void restoreOne(Cards &cards, const TransitionData &record);
    // Cards without a record go, records without a card get one (but for
    // files ready meanwhile: restoring makes their sources).
    void follow(Cards &cards) const;

private:
    EpisodeInfoManager *m_pStore = nullptr;
    QString m_strSceneId;
    QString m_strChannelId;
};
