#pragma once

#include "VyoPainterBase/model/itemData/BaseItemData.h"

namespace VyoPainterBase {

// Binds the stroke items shape recognition made for one recognised shape:
// the shape's type code, size, offset, flag and key points. It has no view;
// its record follows its members' records and lists their record indexes.
class ItemDataShapeGroup : public BaseItemData
{
    Q_OBJECT

public:
    ItemDataShapeGroup(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color);

    // The union of the members' rectangles.
    QRectF boundingRect() const override;
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    QVector<ContourPointPair> getContourPoints() const override;
    bool isLocked() const override;
    bool isSizeLocked() const override;
    QPointF pos() const override;

    void setShapeInfo(quint16 shapeType, double offsetX, double offsetY, double shapeWidth, double shapeHeight,
                      quint8 shapeFlag, const QVector<ContourPoint> &keyPoints);
    // Marks every item a member of this group.
    void setItems(const QList<QPointer<BaseItemData>> &items);
    QList<QPointer<BaseItemData>> getItems() const { return m_members; }
    QVector<ContourPoint> getKeyPoints() const { return m_keyPoints; }
    quint16 getShapeType() const { return m_shapeType; }
    quint8 getShapeFlag() const { return m_shapeFlag; }
    void setShapeFlag(quint8 flag) { m_shapeFlag = flag; }
    double getShapeWidth() const { return m_shapeWidth; }
    double getShapeHeight() const { return m_shapeHeight; }
    float getOffsetX() const { return m_offsetX; }
    float getOffsetY() const { return m_offsetY; }
    // Also turns the group item.
    void setRotationAngle(float angle);
    // An ellipse group (2317) turns with its first member.
    float getRotationAngle() const;
    bool isSupportLineStyle() const override { return m_shapeType != kShapeArrow; }
    // Set when a member moves: the offset follows the members again.
    void setDirty(bool dirty) { m_offsetDirty = dirty; }
    void setMemberIndexes(const QVector<quint16> &indexes) { m_memberIndexes = indexes; }
    QVector<quint16> getMemberIndexes() const { return m_memberIndexes; }

    static constexpr quint16 kShapeArrow = 1003;
    static constexpr quint16 kShapeArc = 2316;
    static constexpr quint16 kShapeEllipse = 2317;

private:
    void updateOffset() const;

    QVector<ContourPoint> m_keyPoints;
    QVector<quint16> m_memberIndexes;
    quint16 m_shapeType = 0;
    mutable float m_offsetX = 0.0f;
    mutable float m_offsetY = 0.0f;
    double m_shapeWidth = 0.0;
    double m_shapeHeight = 0.0;
    quint8 m_shapeFlag = 0;
    QList<QPointer<BaseItemData>> m_members;
    mutable bool m_offsetDirty = true;
    float m_rotationAngle = 0.0f;
};

} // namespace VyoPainterBase
