/*
 * Keeps track of the strip's current tile and passes page, playback and key commands on to it. A
 * selection made through select is stored in EpisodeInfoManager and announced through
 * BridgeConnector, whereas follow only moves the mark. Commands without a current tile do nothing,
 * and those naming a source are dropped unless it is the current one.
 */
#include "StripSelection.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/SourceItem.h"
#include "studiodesk/EpisodeInfoManager.h"

#include <QDebug>

StripSelection::StripSelection(QString sceneId, QString channelId, const QList<SourceItem *> &tiles)
    : m_strSceneId(std::move(sceneId))
    , m_strChannelId(std::move(channelId))
    , m_tiles(tiles)
{
}

bool StripSelection::isCurrent(const QString &sourceId) const
{
    return m_pCurrent && m_pCurrent->sourceId() == sourceId;
}

// The index must be within the list. Returns false, with nothing stored or announced, when the
// tile is current already.
bool StripSelection::select(int index)
{
    SourceItem *tile = m_tiles.at(index);
    if (tile == m_pCurrent)
        return false;
    int direction = 0;
    if (m_pCurrent) {
        // The outgoing tile's status is saved before it loses its selection.
        m_pCurrent->saveSourceStatus();
        m_pCurrent->setSelectedState(false);
        // 1 when the new tile lies before the old one, else 0: going from tile 3 to tile 1 gives
        // 1, while 1 to 3 or a first selection gives 0.
        if (index < m_tiles.indexOf(m_pCurrent))
            direction = 1;
    }
    tile->setSelectedState(true);
    // Set before the announcement, so directly connected slots already find the new tile current.
    m_pCurrent = tile;
    storeSelectedSource(tile->sourceId(), direction);
    qInfo().noquote() << "select source, direction is : " << direction;
    return true;
}

void StripSelection::storeSelectedSource(const QString &sourceId, int direction) const
{
    // Stored before the signal goes out, so a receiver that reads the stored selection finds the
    // new one.
    EpisodeInfoManager::getInstance()->setChannelSourceSel(m_strSceneId, m_strChannelId, sourceId);
    emit BridgeConnector::getInstance()->signalSourceChanged(m_strSceneId, m_strChannelId, sourceId, direction, -1);
}

void StripSelection::follow(int index)
{
    // A negative index means no selection. Unlike select, this neither saves the old tile's status
    // nor stores or signals anything.
    SourceItem *tile = index < 0 ? nullptr : m_tiles.at(index);
    if (tile == m_pCurrent)
        return;
    if (m_pCurrent)
        m_pCurrent->setSelectedState(false);
    m_pCurrent = tile;
    if (tile)
        tile->setSelectedState(true);
}

// Drops the selection and returns the id of the neighbour that could take over; selecting it is
// left to the caller. The tile at index must still be in the list, or the neighbours would be off
// by one.
QString StripSelection::release(int index)
{
    m_pCurrent = nullptr;
    EpisodeInfoManager::getInstance()->clearChannelSourceSel(m_strSceneId, m_strChannelId);
    emit BridgeConnector::getInstance()->signalClearChannelSource(m_strSceneId, m_strChannelId);
    // Right neighbour first, then left: of three tiles, index 1 gives 2 and index 2 gives 1. A
    // sole tile gives -1 and so an empty id.
    const int next = index + 1 < m_tiles.size() ? index + 1 : index - 1;
    return next >= 0 && next < m_tiles.size() ? m_tiles.at(next)->sourceId() : QString();
}

void StripSelection::announceTarget() const
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    // With no current tile the receivers are told to clear their target, so that they do not keep
    // the previous one.
    if (!m_pCurrent) {
        emit hub->signalClearTargetSource();
        return;
    }
    emit hub->signalTargetSourceChanged(m_pCurrent->sourceId(), m_pCurrent->sourceName(), m_pCurrent->sourceType(),
                                        m_pCurrent->fileType(), m_pCurrent->isPlaying());
}

void StripSelection::enterKey() const
{
    if (m_pCurrent)
        m_pCurrent->responseToEnterKey();
}

// Unlike Enter, which the tile handles itself, the up and down keys are broadcast with the
// source's id.
void StripSelection::upKey() const
{
    if (m_pCurrent)
        emit BridgeConnector::getInstance()->signalResponseToUpKey(m_pCurrent->sourceId());
}

void StripSelection::downKey() const
{
    if (m_pCurrent)
        emit BridgeConnector::getInstance()->signalResponseToDownKey(m_pCurrent->sourceId());
}

void StripSelection::nextPage() const
{
    if (m_pCurrent)
        m_pCurrent->doNextStep();
}

void StripSelection::previousPage() const
{
    if (m_pCurrent)
        m_pCurrent->doPreviousStep();
}

void StripSelection::saveStatus() const
{
    if (m_pCurrent)
        m_pCurrent->saveSourceStatus();
}

void StripSelection::showPage(const QString &sourceId, int page) const
{
    // isCurrent also rules out a null current tile, so the pointer can be used without another
    // test.
    if (isCurrent(sourceId))
        m_pCurrent->setCurrentPage(page);
}

void StripSelection::setPlaying(const QString &sourceId, bool playing) const
{
    if (isCurrent(sourceId))
        m_pCurrent->setPlayState(playing);
}
