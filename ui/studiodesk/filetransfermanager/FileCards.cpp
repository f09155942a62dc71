/*
 * Keeps track of who is waiting for one file: two lists of weak card pointers and a map from scene
 * to its waiting channels. Cards and areas are registered separately, and a card's area is looked
 * up from the card when it closes or completes. State, progress and completion are sent to the
 * live cards, while areas whose cards are gone stay in the map for the owner to finish. The close
 * functions return whether anything of their sort is left, which the owner uses to decide on an
 * abort.
 */
#include "FileCards.h"

#include "studiodesk/channelmanager/TransitionNodeItem.h"
#include "studiodesk/channelmanager/TransitionNodeWidget.h"
#include "studiodesk/channelmanager/TransitionState.h"

#include <QPair>

namespace {

template <typename Card>
QList<Card *> liveOf(const QList<QPointer<Card>> &cards)
{
    // The result is a separate list, so a loop over it is not disturbed when a card's reaction
    // changes the member lists.
    QList<Card *> live;
    for (const QPointer<Card> &card : cards) {
        if (card)
            live.append(card);
    }
    return live;
}

// The card's scene and channel; a null card has none.
template <typename Card>
QPair<QString, QString> areaOf(Card *card)
{
    QPair<QString, QString> area;
    if (card)
        card->getSceneChannel(area.first, area.second);
    return area;
}

} // namespace

QList<TransitionNodeWidget *> FileCards::liveWidgets() const
{
    return liveOf(m_nodeWidgets);
}

QList<TransitionNodeItem *> FileCards::liveItems() const
{
    return liveOf(m_nodeItems);
}

bool FileCards::anyWaiting() const
{
    // The lists may still hold pointers to destroyed cards, so the live ones are counted rather
    // than the entries.
    return !liveWidgets().isEmpty() || !m_sceneChannels.isEmpty() || !liveItems().isEmpty();
}

bool FileCards::holdWidget(TransitionNodeWidget *widget)
{
    // Refusing a card already held also tells the caller not to connect its signals a second time.
    if (!widget || m_nodeWidgets.contains(widget))
        return false;
    m_nodeWidgets.append(widget);
    return true;
}

bool FileCards::holdItem(TransitionNodeItem *item)
{
    if (!item || m_nodeItems.contains(item))
        return false;
    m_nodeItems.append(item);
    return true;
}

void FileCards::addArea(const QString &sceneId, const QString &channelId)
{
    // operator[] creates the scene's entry on first use. Two cards on the same channel share one
    // entry, so a single removeArea() clears it for both.
    QStringList &channels = m_sceneChannels[sceneId];
    if (!channels.contains(channelId))
        channels.append(channelId);
}

void FileCards::removeArea(const QString &sceneId, const QString &channelId)
{
    auto scene = m_sceneChannels.find(sceneId);
    if (scene == m_sceneChannels.end())
        return;
    scene->removeOne(channelId);
    // A scene without channels must not stay in the map, because anyWaiting() and closeWidget()
    // take a map that is not empty as areas still waiting.
    if (scene->isEmpty())
        m_sceneChannels.erase(scene);
}

void FileCards::clear()
{
    m_nodeWidgets.clear();
    m_nodeItems.clear();
    m_sceneChannels.clear();
}

void FileCards::setState(int state, const QString &failureText) const
{
    const bool failed = state == TransitionState::Failed;
    for (TransitionNodeWidget *widget : liveWidgets()) {
        // The text goes first, so the card already has it when it is told that it failed.
        if (failed)
            widget->setFailureText(failureText);
        widget->slotSynStateUI(state);
    }
    for (TransitionNodeItem *item : liveItems()) {
        if (failed)
            item->setFailureText(failureText);
        item->slotSynStateUI(state);
    }
}

void FileCards::setProgress(int progress) const
{
    for (TransitionNodeWidget *widget : liveWidgets())
        widget->slotSynProgress(progress);
    for (TransitionNodeItem *item : liveItems())
        item->slotSynProgress(progress);
}

bool FileCards::closeWidget(TransitionNodeWidget *widget)
{
    if (widget) {
        const QPair<QString, QString> area = areaOf(widget);
        removeArea(area.first, area.second);
    }
    // A null widget equals the weak pointers whose cards are gone, so this call also clears those
    // entries out.
    m_nodeWidgets.removeAll(widget);
    // Areas count here: with the last widget card closed but one area left, the result is false
    // and the work goes on.
    return liveWidgets().isEmpty() && m_sceneChannels.isEmpty();
}

bool FileCards::closeItem(TransitionNodeItem *item)
{
    if (item) {
        const QPair<QString, QString> area = areaOf(item);
        removeArea(area.first, area.second);
    }
    m_nodeItems.removeAll(item);
    // Unlike closeWidget(), this looks at item cards only, whatever areas remain.
    return liveItems().isEmpty();
}

void FileCards::forgetDestroyed(const QObject *widget)
{
    // Going backwards keeps the remaining indexes right, since removeAt() moves the later entries
    // down.
    for (int i = m_nodeWidgets.size() - 1; i >= 0; --i) {
        if (m_nodeWidgets.at(i).data() == widget || !m_nodeWidgets.at(i))
            m_nodeWidgets.removeAt(i);
    }
}

void FileCards::addFileSources()
{
    for (TransitionNodeWidget *widget : liveWidgets()) {
        // The area is read before the card is notified, so its removal does not depend on what the
        // card reports afterwards.
        const QPair<QString, QString> area = areaOf(widget);
        widget->notifyAddFileSource();
        removeArea(area.first, area.second);
    }
    for (TransitionNodeItem *item : liveItems()) {
        const QPair<QString, QString> area = areaOf(item);
        item->notifyAddFileSource();
        removeArea(area.first, area.second);
    }
}
