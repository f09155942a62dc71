#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QVector>

namespace VyoPainterBase {

// One item's new geometry in a resize.
struct SizeEntry
{
    VyoXUuid itemId;
    int itemType = 0;
    QVector<VyoXTabletPoint> points;
};

// The record of one stage of a resize (operate type 4): per item its new
// geometry, at most one entry per item id.
class OperateDataChangeSize : public OperateDataBase
{
    Q_OBJECT

public:
    OperateDataChangeSize(const OperateParams &params, int option);

    // An id already present keeps its first entry.
    void addEntry(const SizeEntry &entry);
    // A stroke or shape: its new scene points, stamped now.
    void addItemPoints(const VyoXUuid &itemId, int itemType, const QVector<QPointF> &points);
    // A picture: its top-left corner and (width, height) as two samples.
    void addItemRect(const VyoXUuid &itemId, const QPointF &anchor, double width, double height);
    // In ascending item id order.
    QList<SizeEntry> getEntries() const { return m_entries.values(); }

private:
    QMap<VyoXUuid, SizeEntry> m_entries;
};

} // namespace VyoPainterBase
