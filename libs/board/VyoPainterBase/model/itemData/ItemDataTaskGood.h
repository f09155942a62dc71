#pragma once

#include "VyoPainterBase/model/itemData/ItemDataLine.h"

namespace VyoPainterBase {

// The good-work stamp (item type 210): a frame over the dragged rectangle
// with a trophy that plays once when it is finished. A click gives a frame
// one unit across (drawn at the 30 x 30 minimum). The eraser leaves it.
class ItemDataTaskGood : public ItemDataLine
{
    Q_OBJECT

public:
    // What the stamp asks of its view.
    class View
    {
    public:
        virtual void setGeometry(const QPointF &a, const QPointF &b) = 0;
        virtual void startMovie() = 0;

    protected:
        ~View() = default;
    };

    ItemDataTaskGood(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                     const QVector<qreal> &dashPattern);

    // Two points: start and end.
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    QVector<VyoXTabletPoint> getPoints() const override;
    void startPoint(const VyoXTabletPoint &sample) override;
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

private:
    void updateView();

    QPointF m_startPoint;
    QPointF m_endPoint;
};

} // namespace VyoPainterBase
