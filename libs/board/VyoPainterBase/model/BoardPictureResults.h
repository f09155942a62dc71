#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace VyoPainterBase {

class BaseItemData;
class BoardControl;

// What the board does with the answers of the host's picture services: a
// picture whose background was removed takes the old one's place, size,
// stacking and turn as one undoable step; and the board's worth as
// courseware. Interface thread.
class BoardPictureResults
{
public:
    // More items than this make a board worth caching.
    static constexpr int kMoleItemCount = 10;
    // The usage event of a matting answer.
    static constexpr int kMattingEvent = 1;

    explicit BoardPictureResults(BoardControl *controller);

    // Ignored for an id no longer on the board, or one that is no picture.
    void onMattingFinished(const VyoXUuid &id, bool isSucceed, const QString &newImageUrl);
    void applyMattingResult(const VyoXUuid &id, const QString &newImageUrl);

    // A shape group counts once, its members not at all.
    static int countMoleItems(const QList<QPointer<BaseItemData>> &items);
    static bool isMeetMoleCondition(const QList<QPointer<BaseItemData>> &items);

private:
    QPointer<BoardControl> m_controller;
};

} // namespace VyoPainterBase
