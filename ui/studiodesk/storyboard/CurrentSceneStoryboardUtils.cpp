#include "CurrentSceneStoryboardUtils.h"

#include <QSet>

#include <algorithm>

QPoint popupPositionNearAnchor(const QRect &anchorGlobalRect, const QSize &popupSize, const QRect &available)
{
    const QPoint preferred(anchorGlobalRect.right() + 1, anchorGlobalRect.top());
    if (!available.isValid() || popupSize.isEmpty())
        return preferred;

    const int maxX = available.right() - popupSize.width() + 1;
    const int maxY = available.bottom() - popupSize.height() + 1;
    const int leftSideX = anchorGlobalRect.left() - popupSize.width();
    const bool fitsAcross = popupSize.width() <= available.width();
    const auto within = [&](int x) { return x >= available.left() && x <= maxX; };

    int x = 0;
    if (fitsAcross && within(preferred.x()))
        x = preferred.x();
    else if (fitsAcross && within(leftSideX))
        x = leftSideX;
    else if (!fitsAcross)
        x = available.left();
    else
        x = std::clamp(preferred.x(), available.left(), maxX);

    const int y = popupSize.height() > available.height()
        ? available.top()
        : std::clamp(anchorGlobalRect.top(), available.top(), maxY);
    return QPoint(x, y);
}

bool isSameStoryboardIdentity(const std::array<QString, 3> &stored, const QString &first, const QString &second,
                              const QString &third)
{
    if (std::any_of(stored.begin(), stored.end(), [](const QString &part) { return part.isEmpty(); }))
        return false;
    return stored[0] == first && stored[1] == second && stored[2] == third;
}

bool needsAreaRemovalConfirmation(bool areasWouldBeRemoved, bool alreadySettled)
{
    return areasWouldBeRemoved && !alreadySettled;
}

bool adoptNewChannelsOfType(CurrentSceneStoryboardDocument &document, const CurrentSceneStoryboardSnapshot &current,
                            int channelType)
{
    const QList<CurrentSceneStoryboardChannel> &stored = document.sceneSnapshot.channels;
    if (stored.isEmpty())
        return false;
    QSet<QString> storedIds;
    for (const CurrentSceneStoryboardChannel &channel : stored) {
        if (channel.channelType == channelType)
            return false;
        storedIds.insert(channel.channelId);
    }

    QList<CurrentSceneStoryboardChannel> added;
    QSet<QString> otherIds;
    for (const CurrentSceneStoryboardChannel &channel : current.channels) {
        if (channel.channelType == channelType)
            added << channel;
        else
            otherIds.insert(channel.channelId);
    }
    if (added.isEmpty() || otherIds != storedIds)
        return false;

    QSet<QString> addedIds;
    for (const CurrentSceneStoryboardChannel &channel : added)
        addedIds.insert(channel.channelId);
    for (const CurrentSceneStoryboardRow &row : document.rows) {
        for (const CurrentSceneStoryboardChannelState &state : row.channelStates) {
            if (state.channelType == channelType || addedIds.contains(state.channelId))
                return false;
        }
    }

    for (CurrentSceneStoryboardRow &row : document.rows) {
        for (const CurrentSceneStoryboardChannel &channel : added)
            row.channelStates.append({channel.channelId, channel.channelType, false, QString(), std::nullopt});
    }
    document.sceneSnapshot = current;
    return true;
}
