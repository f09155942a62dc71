#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

// Small rules around the storyboard window. Pure, any thread.

// Where a popup of popupSize goes beside the anchor (global coordinates): just
// right of it, else just left of it, kept inside the available area; an
// invalid area or an empty size gives the point right of the anchor.
QPoint popupPositionNearAnchor(const QRect &anchorGlobalRect, const QSize &popupSize, const QRect &available);

// A stored three-part identity against the expected parts, in the same order.
// False when a stored part is empty.
bool isSameStoryboardIdentity(const std::array<QString, 3> &stored, const QString &first, const QString &second,
                              const QString &third);

// Whether to ask before content areas leave the storyboard.
bool needsAreaRemovalConfirmation(bool areasWouldBeRemoved, bool alreadySettled);

// Gives a stored document the content areas of channelType the scene gained
// since it was saved: each row gets a hidden state for each of them and the
// document takes the current snapshot. Only when the document has none of that
// type and the scene's other areas are the same set; else nothing changes.
bool adoptNewChannelsOfType(CurrentSceneStoryboardDocument &document, const CurrentSceneStoryboardSnapshot &current,
                            int channelType);

// A post-pause typed in seconds, in milliseconds at a tenth of a second
// (1.26 gives 1300, 0.05 gives 100, 0.04 gives 0); nothing for text that is
// not a number, negative, or too large for the milliseconds to fit.
std::optional<qint64> parsePostPauseSeconds(const QString &text);

// A row's automatic length: the longest of its narration and the media of its
// visible areas played at their speed. A media length whose playback at a very
// slow speed does not fit 64 bits adds nothing. Manual rows are left alone.
void recomputeAutomaticDuration(CurrentSceneStoryboardRow &row, const CurrentSceneStoryboardSnapshot &snapshot);

// The storyboard table's content-area columns, in table order (the reverse of
// the scene's): the scene's areas the stored document knows (all of them when
// it knows none), then the stored areas the scene no longer has.
QList<CurrentSceneStoryboardChannel> storyboardColumnChannels(const CurrentSceneStoryboardSnapshot &scene,
                                                              const CurrentSceneStoryboardSnapshot &stored);

// A row's area states for the scene's areas, in the scene's order: the row's
// own state of an area where it has one, else a hidden one.
QList<CurrentSceneStoryboardChannelState> channelStatesForScene(const QList<CurrentSceneStoryboardChannelState> &states,
                                                                const CurrentSceneStoryboardSnapshot &scene);

// Whether a visible area state of some row names an area the scene no longer
// has, a source its area no longer offers, or a page the source lacks.
bool hasUnresolvedChannelStates(const QList<CurrentSceneStoryboardRow> &rows, const CurrentSceneStoryboardSnapshot &scene);
