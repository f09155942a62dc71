#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/controller/operate/BaseOperate.h"

#include <QList>
#include <QPointF>
#include <QSize>
#include <QVector>

namespace VyoPainterBase {

class CommandPackage;
class ItemDataShapeGroup;

// Duplicates items (operate type 60): each unlocked item is drawn again
// under a new id at its place plus the offset, stacked above everything in
// the order of the items' z-values; one package ties the copies into one
// undo step and the copies become the selection. The board's limits on
// pictures, marks and audio hold for the copies, counted as they are made.
class OperateCopyItem : public BaseOperate
{
    Q_OBJECT

public:
    OperateCopyItem(const OperateParams &params, int option, BoardControl *controller);

    void doOperate(OperateDataBase &record) override;

    // Fresh samples (pressure 1, the rest default) at the samples' places
    // plus the offset.
    static QVector<VyoXTabletPoint> offsetPoints(const QVector<VyoXTabletPoint> &samples, const QPointF &offset);

private:
    void copyItem(const QPointer<BaseItemData> &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                  const QPointF &offset);
    void copyPlainItem(const QPointer<BaseItemData> &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                       const QPointF &offset);
    void copyShapeGroup(ItemDataShapeGroup *group, const VyoXUuid &commandId, const VyoXUuid &itemId,
                        const QPointF &offset);
    // Begin, points and end of a stroke or a shape's outline.
    void copyStroke(const BaseItemData &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                    const QVector<VyoXTabletPoint> &samples, bool smoothing);
    void copyArc(const BaseItemData &arc, const VyoXUuid &commandId, const VyoXUuid &itemId, const QPointF &offset);
    void copyText(const BaseItemData &item, const VyoXUuid &commandId, const VyoXUuid &itemId, const QPointF &offset);
    void copyPicture(const BaseItemData &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                     const QPointF &offset);
    void copyCodePicture(const BaseItemData &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                         const QPointF &offset);
    // An audio clip or a video card.
    void copyMedia(const BaseItemData &item, const VyoXUuid &commandId, const VyoXUuid &itemId,
                   const QPointF &offset);
    void sendEnd(const VyoXUuid &commandId, const VyoXUuid &itemId, int itemType, const QString &text);
    // The homework marks' counts on a homework board, the pixel bound on
    // any other.
    bool canCopyPicture(const QSize &pixels, quint8 code) const;
    // Fewer of the mark (a grade stamp's code, or the good mark's item
    // type) than its limit; else the grade warning.
    bool withinMarkLimit(int code) const;
    void selectCopies();

    // The z-value of the copy being made; it starts at the board's top.
    int m_zValue = 0;
    QList<VyoXUuid> m_newItemIds;
    // Filled during doOperate only.
    std::shared_ptr<CommandPackage> m_package;
    bool m_pictureRefused = false;
};

} // namespace VyoPainterBase
