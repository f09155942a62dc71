#pragma once

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/ItemRecords.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"

#include <QVector>

namespace VyoPainterBase {

class BaseItemData;

// The geometry of one item in a resize: for a picture (type 4) two points,
// the position and then width and height in x and y; for strokes and shapes
// the item's scene points, first point first.
struct SizeInfo
{
    int itemType = 0;
    QVector<VyoXTabletPoint> points;
};

using SizeRecord = ItemRecord<SizeInfo>;
using SizeRecords = ItemRecords<SizeInfo>;

// Puts every item it holds back (undo) or again (redo) to its geometry;
// memory only. Items locked or size-locked since are left alone.
class CommandChangeSizeRedoUndo : public CommandBase
{
    Q_OBJECT

public:
    CommandChangeSizeRedoUndo();
    ~CommandChangeSizeRedoUndo() override;

    void setItems(const SizeRecords &records) { m_records = records; }
    SizeRecords getItems() const { return m_records; }
    void doCommand(QPointer<BoardControl> controller, bool remote) override;

    // A picture's position and size, by the setter of its code; needs
    // exactly two points.
    static void applyPictureGeometry(const QPointer<BaseItemData> &item, const SizeInfo &info);
    // A stroke's or shape's points; text, audio, video and other items keep
    // theirs. An ellipse or circle is spanned corner to corner.
    static void applyPoints(const QPointer<BaseItemData> &item, const SizeInfo &info);
    // The one of the two that fits the item's type.
    static void applyGeometry(const QPointer<BaseItemData> &item, const SizeInfo &info);

private:

    SizeRecords m_records;
};

} // namespace VyoPainterBase
