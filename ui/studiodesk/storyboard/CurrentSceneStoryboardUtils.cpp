/*
 * Stateless helpers that compare a stored storyboard document with the scene as it is now, plus
 * popup placement and pause parsing. Areas are matched by channelId and media by sourceId, so
 * order and names play no part in a match. Functions that change data do so through a reference
 * argument, and the one that adopts new channels finishes its checks before its first write. An
 * area that a row has no state for is filled in as hidden, without source or page.
 */
#include "CurrentSceneStoryboardUtils.h"

#include <QSet>

#include <algorithm>
#include <cmath>

QPoint popupPositionNearAnchor(const QRect &anchorGlobalRect, const QSize &popupSize, const QRect &available)
{
    // QRect::right() is left + width - 1, so the + 1 gives the first pixel outside the anchor.
    const QPoint preferred(anchorGlobalRect.right() + 1, anchorGlobalRect.top());
    if (!available.isValid() || popupSize.isEmpty())
        return preferred;

    // Largest left edge that still keeps the popup inside: an area spanning 0 to 1919 and a popup
    // 300 wide give 1919 - 300 + 1 = 1620.
    const int maxX = available.right() - popupSize.width() + 1;
    const int maxY = available.bottom() - popupSize.height() + 1;
    const int leftSideX = anchorGlobalRect.left() - popupSize.width();
    // A popup wider than the area puts maxX below the area's left edge, and std::clamp must not be
    // called with reversed bounds.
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
    // Without this test an empty stored part would match an empty expected part.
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
    // Compared as sets, so a new order is accepted: stored A, B fits a scene with A, B and the new
    // C, but not one with A and C.
    if (added.isEmpty() || otherIds != storedIds)
        return false;

    QSet<QString> addedIds;
    for (const CurrentSceneStoryboardChannel &channel : added)
        addedIds.insert(channel.channelId);
    // Rows can hold states the stored snapshot does not list; appending to them would give a row
    // two states for one area.
    for (const CurrentSceneStoryboardRow &row : document.rows) {
        for (const CurrentSceneStoryboardChannelState &state : row.channelStates) {
            if (state.channelType == channelType || addedIds.contains(state.channelId))
                return false;
        }
    }

    // The document is changed from here on, after the last refusal.
    for (CurrentSceneStoryboardRow &row : document.rows) {
        for (const CurrentSceneStoryboardChannel &channel : added)
            row.channelStates.append({channel.channelId, channel.channelType, false, QString(), std::nullopt});
    }
    document.sceneSnapshot = current;
    return true;
}

std::optional<qint64> parsePostPauseSeconds(const QString &text)
{
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    const double tenths = seconds * 10;
    // Multiplying may overflow to infinity, and casting a double beyond the qint64 range is
    // undefined, so the size is tested before the cast.
    if (!std::isfinite(tenths) || tenths > 9.223372036854776e16)
        return std::nullopt;
    const qint64 rounded = static_cast<qint64>(std::floor(tenths + 0.5));
    // The exact limit, tested on the integer because the double above is rounded:
    // 92233720368547758 * 100 still fits 64 bits, one more tenth does not.
    if (rounded < 0 || rounded > Q_INT64_C(92233720368547758))
        return std::nullopt;
    return rounded * 100;
}

void recomputeAutomaticDuration(CurrentSceneStoryboardRow &row, const CurrentSceneStoryboardSnapshot &snapshot)
{
    if (row.durationMode == CurrentSceneStoryboardDurationMode::Manual)
        return;
    // 2^63: the first double past every 64-bit length.
    const double tooLong = 9223372036854775808.0;
    qint64 longest = row.narrationDraft.assetDurationMs.value_or(0);
    for (const CurrentSceneStoryboardChannelState &state : row.channelStates) {
        if (!state.visible || state.sourceId.isEmpty())
            continue;
        for (const CurrentSceneStoryboardChannel &channel : snapshot.channels) {
            if (channel.channelId != state.channelId)
                continue;
            for (const CurrentSceneSourceOption &option : channel.sources) {
                if (option.sourceId != state.sourceId || option.durationMs <= 0)
                    continue;
                // A speed of zero or less counts as normal speed. 10000 ms at speed 1.5 plays for
                // 6666.67 ms, rounded to 6667.
                const double speed = option.speed > 0 ? option.speed : 1.0;
                const double played = std::floor(static_cast<double>(option.durationMs) / speed + 0.5);
                if (!(played < tooLong))
                    continue;
                longest = std::max(longest, static_cast<qint64>(played));
            }
        }
    }
    // With neither narration nor media the row has no length, rather than a length of 0.
    if (longest > 0)
        row.durationMs = longest;
    else
        row.durationMs.reset();
}

QList<CurrentSceneStoryboardChannel> storyboardColumnChannels(const CurrentSceneStoryboardSnapshot &scene,
                                                              const CurrentSceneStoryboardSnapshot &stored)
{
    QSet<QString> known;
    for (const CurrentSceneStoryboardChannel &channel : stored.channels)
        known.insert(channel.channelId);
    QList<CurrentSceneStoryboardChannel> columns;
    QSet<QString> taken;
    for (const CurrentSceneStoryboardChannel &channel : scene.channels) {
        if (known.isEmpty() || known.contains(channel.channelId)) {
            columns.append(channel);
            taken.insert(channel.channelId);
        }
    }
    for (const CurrentSceneStoryboardChannel &channel : stored.channels) {
        if (!taken.contains(channel.channelId)) {
            columns.append(channel);
            taken.insert(channel.channelId);
        }
    }
    // Scene A, B, C with stored A, C, D collects A, C, D and returns D, C, A; B is left out
    // because the document does not know it.
    std::reverse(columns.begin(), columns.end());
    return columns;
}

QList<CurrentSceneStoryboardChannelState> channelStatesForScene(const QList<CurrentSceneStoryboardChannelState> &states,
                                                                const CurrentSceneStoryboardSnapshot &scene)
{
    QList<CurrentSceneStoryboardChannelState> result;
    // Walking the scene's areas drops row states of areas the scene has lost.
    for (const CurrentSceneStoryboardChannel &channel : scene.channels) {
        auto existing = std::find_if(states.cbegin(), states.cend(), [&channel](const CurrentSceneStoryboardChannelState &s) {
            return s.channelId == channel.channelId;
        });
        if (existing != states.cend())
            result.append(*existing);
        else
            result.append({channel.channelId, channel.channelType, false, QString(), std::nullopt});
    }
    return result;
}

bool hasUnresolvedChannelStates(const QList<CurrentSceneStoryboardRow> &rows, const CurrentSceneStoryboardSnapshot &scene)
{
    for (const CurrentSceneStoryboardRow &row : rows) {
        for (const CurrentSceneStoryboardChannelState &state : row.channelStates) {
            // Hidden states are not checked, so a stale area or source in them does no harm.
            if (!state.visible)
                continue;
            auto channel = std::find_if(scene.channels.cbegin(), scene.channels.cend(),
                                        [&state](const CurrentSceneStoryboardChannel &c) { return c.channelId == state.channelId; });
            if (channel == scene.channels.cend())
                return true;
            // A visible area without a source counts as resolved.
            if (state.sourceId.isEmpty())
                continue;
            auto option = std::find_if(channel->sources.cbegin(), channel->sources.cend(),
                                       [&state](const CurrentSceneSourceOption &o) { return o.sourceId == state.sourceId; });
            if (option == channel->sources.cend())
                return true;
            // A missing page becomes 0 and fails for a paged source. With pageCount 5, pages 1 to
            // 5 pass; with pageCount 0 the page is not checked.
            const int page = state.pageNum.value_or(0);
            if (option->pageCount > 0 && (page <= 0 || page > option->pageCount))
                return true;
        }
    }
    return false;
}
