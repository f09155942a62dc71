#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>

namespace VyoPainterBase {

class BaseItemData;

// The fields the drag-scale and two-finger scale records share: the scale
// factor, the report and commit flags, the items and a scene point. Both
// flags start false and the factor at 1.0, since not every builder sets them.
class ScaleGestureFields
{
public:
    void setItems(const QList<QPointer<BaseItemData>> &items) { m_items = items; }
    void setScaleItems(double scale, const QList<QPointer<BaseItemData>> &items);
    void setPointItems(const QPointF &point, const QList<QPointer<BaseItemData>> &items);
    void setPoint(const QPointF &point) { m_point = point; }
    void setReport(bool report) { m_report = report; }
    void setCommit(bool commit) { m_commit = commit; }

    double getScale() const { return m_scale; }
    bool getReport() const { return m_report; }
    bool getCommit() const { return m_commit; }
    QPointF getPoint() const { return m_point; }
    // The items still alive and neither locked nor size-locked, each once,
    // in list order.
    QList<QPointer<BaseItemData>> getItems() const;

protected:
    // Owned only as part of a record.
    ~ScaleGestureFields() = default;

private:
    double m_scale = 1.0;
    bool m_report = false;
    QList<QPointer<BaseItemData>> m_items;
    QPointF m_point;
    bool m_commit = false;
};

} // namespace VyoPainterBase
