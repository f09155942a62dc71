#include "CommandChangeSizeRedoUndo.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataEllipse.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmapInternalCode.h"

namespace VyoPainterBase {

namespace {

// The codes below this are plain pictures; 200 and 201 are the homework marks.
const quint8 kFirstInternalCode = 100;
const quint8 kRightMarkCode = 200;
const quint8 kWrongMarkCode = 201;

} // namespace

CommandChangeSizeRedoUndo::CommandChangeSizeRedoUndo()
    : CommandBase(CommandTypeNone, VyoXUuid())
{
}

CommandChangeSizeRedoUndo::~CommandChangeSizeRedoUndo() = default;

void CommandChangeSizeRedoUndo::doCommand(QPointer<BoardControl> controller, bool remote)
{
    Q_UNUSED(remote)
    if (!controller)
        return;
    for (const SizeRecord &record : qAsConst(m_records)) {
        const QPointer<BaseItemData> item = record.item;
        if (isFrozenFor(controller, item))
            continue;
        controller->addDirtyRect(item->boundingRect());
        if (auto *ellipse = qobject_cast<ItemDataEllipse *>(item.data()))
            ellipse->setFromCenter(false);
        applyGeometry(item, record.info);
        controller->addDirtyRect(item->getBoundingRect());
        item->clearBoundingRect();
        repaintView(item);
    }
    refreshSelectionFrame(controller, m_records.items(), true);
    // Undoing a change is a change of its own: the mark is never cleared here.
    if (!m_records.isEmpty())
        controller->setContextChanged(true);
}

void CommandChangeSizeRedoUndo::applyGeometry(const QPointer<BaseItemData> &item, const SizeInfo &info)
{
    if (!item)
        return;
    if (item->getItemType() == ItemTypePixmap)
        applyPictureGeometry(item, info);
    else
        applyPoints(item, info);
}

void CommandChangeSizeRedoUndo::applyPictureGeometry(const QPointer<BaseItemData> &item, const SizeInfo &info)
{
    auto *picture = qobject_cast<ItemDataPixmap *>(item.data());
    if (!picture || info.points.size() != 2)
        return;
    const QPointF topLeft = info.points.at(0).pos();
    const double width = info.points.at(1).x();
    const double height = info.points.at(1).y();
    const quint8 code = picture->getStampCode();
    auto *internal = qobject_cast<ItemDataPixmapInternalCode *>(picture);
    const bool plainSetter = code < kFirstInternalCode || code == kRightMarkCode || code == kWrongMarkCode;
    if (plainSetter || !internal)
        picture->setGeometry(topLeft, width, height);
    else
        internal->setGeometry(topLeft, width, height, code);
    picture->updateGeometry();
}

void CommandChangeSizeRedoUndo::applyPoints(const QPointer<BaseItemData> &item, const SizeInfo &info)
{
    auto *line = qobject_cast<ItemDataLine *>(item.data());
    if (!line || info.points.isEmpty())
        return;
    if (auto *ellipse = qobject_cast<ItemDataEllipse *>(line))
        ellipse->setFromCenter(false);
    line->restartPoints();
    line->startPoint(info.points.first());
    line->addPoints(info.points.mid(1));
    line->updateGeometry();
}

} // namespace VyoPainterBase
