#pragma once

#include <QList>
#include <QString>

class SourceItem;

// Which tile of a channel strip is selected, written to the scenario store
// and announced on the hub, and what the panel's keys and page steps do to
// it. The tile list stays the strip's row. GUI thread.
class StripSelection
{
public:
    StripSelection(QString sceneId, QString channelId, const QList<SourceItem *> &tiles);

    SourceItem *current() const { return m_pCurrent; }
    bool isCurrent(const QString &sourceId) const;
    // The tiles go: nothing is selected, nothing is written.
    void forget() { m_pCurrent = nullptr; }
    // The tile at index becomes current: the old one saves its position or
    // page first; stored and announced with direction 1 when the new tile
    // lies before the old one, else 0. False when it was current already.
    bool select(int index);
    // Shows the store's selection (-1: none) without writing it again.
    void follow(int index);
    // The current tile goes: the store's selection is cleared and announced;
    // the source of the next tile, else the previous one, is returned.
    QString release(int index);
    // signalTargetSourceChanged for the current tile, else signalClearTargetSource.
    void announceTarget() const;

    // What the panel hands on; nothing without a current tile.
    void enterKey() const;
    void upKey() const;
    void downKey() const;
    void nextPage() const;
    void previousPage() const;
    void saveStatus() const;
    void showPage(const QString &sourceId, int page) const;
    void setPlaying(const QString &sourceId, bool playing) const;

private:
    // The scenario's selection, and the hub's news of it (direction 1: to
    // the left).
    void storeSelectedSource(const QString &sourceId, int direction) const;

    QString m_strSceneId;
    QString m_strChannelId;
    const QList<SourceItem *> &m_tiles;
    SourceItem *m_pCurrent = nullptr;
};
