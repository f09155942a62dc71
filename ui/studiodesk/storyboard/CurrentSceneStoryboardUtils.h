#pragma once

#include "CurrentSceneStoryboardDocument.h"
#include "CurrentSceneStoryboardSnapshot.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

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
