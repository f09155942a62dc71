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
// stacking and turn as one undoable step. Interface thread.
class BoardPictureResults
{
public:
    // The usage event of a matting answer.
    static constexpr int kMattingEvent = 1;

    explicit BoardPictureResults(BoardControl *controller);

    // Ignored for an id no longer on the board, or one that is no picture.
    void onMattingFinished(const VyoXUuid &id, bool isSucceed, const QString &newImageUrl);
    void applyMattingResult(const VyoXUuid &id, const QString &newImageUrl);

private:
    QPointer<BoardControl> m_controller;
};

} // namespace VyoPainterBase
