#pragma once

#include "VyoPainterBase/model/utils/VYOEdbFileHeader.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

class QGraphicsScene;
class QMimeData;

namespace VyoPainterBase {

class BaseItemData;
class BoardInserter;
class BoardControl;
class BoardLoadState;
class VyoMix;

// The board's side of the system clipboard: a copy writes the items as a
// board file without skin ("EdbData") with where they came from
// ("SceneData"); a paste takes the first form it knows (rich edit, rich
// image, URLs, text, an image, then board data, placed in cascade inside the
// visible area as one selected package). Interface thread.
class BoardClipboard
{
public:
    static constexpr int kMaxCopyItems = 2000;
    static constexpr int kPasteStep = 20;
    // A pasted copy this far beyond the visible area starts the cascade again.
    static constexpr int kPasteSlack = 50;
    static const char *const kBoardFormat;
    static const char *const kPlacementFormat;
    static const char *const kRichEditFormat;
    static const char *const kRichImageFormat;
    // Rendered board files are this size.
    static constexpr int kPictureWidth = 1120;
    static constexpr int kPictureHeight = 630;

    // Where a copy came from.
    struct Placement
    {
        QRectF source;
        qint32 boardType = 0;
        QString boardName;
        bool valid = false;
    };

    // inserter: the sibling that places pictures and text; loads: where the
    // decoder's verdict on pasted board data is read. None is owned.
    BoardClipboard(BoardControl *controller, BoardInserter *inserter, const BoardLoadState &loads);

    // header: the board's header for writing; mix: the body's compressor.
    void copy(const QList<QPointer<BaseItemData>> &items, VYOEdbFileHeader header, VyoMix *mix) const;
    void paste() const;
    // An image that does not convert to a picture.
    void insertMimeData(const QMimeData *data) const;
    // Board data: "EdbData" placed by "SceneData".
    void insertCustomData(const QMimeData *data) const;

    static QByteArray writePlacement(const Placement &placement);
    // Invalid when cut short or not finite.
    static Placement readPlacement(const QByteArray &bytes);
    // The picture of the scene's first page, 1120 x 630 wide, saved to path.
    static bool renderPicture(QGraphicsScene *scene, int pageWidth, const QString &picturePath,
                              const QString &boardPath);

private:
    // The image of a paste, from PNG, then JPEG, then the image data; null
    // for one above the board's pixel bound.
    static QImage pastedImage(const QMimeData &data);
    // The X11 clipboard offers pictures as image types.
    static bool hasPicture(const QMimeData &data);

    QPointer<BoardControl> m_controller;
    BoardInserter *m_inserter;
    const BoardLoadState &m_loads;
};

} // namespace VyoPainterBase
