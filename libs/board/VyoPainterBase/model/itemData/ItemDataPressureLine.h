#pragma once

#include "VyoPainterBase/model/itemData/ItemDataLine.h"

namespace VyoPainterBase {

class UtilsPressureLine;

// A pen stroke (item type 10) whose width follows the pen pressure of each
// sample; its outline builder keeps the samples. A NaN, infinite or
// out-of-range sample stops the stroke: that batch and every later one are
// dropped and it is never finished. The eraser cuts it into new pressure
// strokes with new ids on top.
class ItemDataPressureLine : public ItemDataLine
{
    Q_OBJECT

public:
    // What the stroke asks of its view besides its outline: the outline
    // polygons and path it fills.
    class View
    {
    public:
        virtual void setPolygons(const QVector<QPolygonF> &polygons) = 0;
        virtual void setOutlinePath(const QPainterPath &path) = 0;

    protected:
        ~View() = default;
    };

    // How far apart the eraser walk probes a long segment (the builder's
    // commit distance).
    static constexpr double kEraseStep = 4.719786288076876;

    ItemDataPressureLine(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                         const QVector<qreal> &dashPattern);
    ~ItemDataPressureLine() override;

    bool isEmpty() const override { return !m_hasEndPoint; }
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    // Finishes the stroke once: the outline is rebuilt from the whole line.
    void updateGeometry() override;
    // Keeps what lies outside the eraser path; an eraser that takes nothing
    // changes nothing.
    QList<QPointer<BaseItemData>> eraseByPath(QPointer<BoardControl> controller, const QPainterPath &eraserPath,
                                              bool &erased) override;
    QVector<VyoXTabletPoint> getPoints() const override;
    // The straight tip from the last sample to the pen.
    void addPoint(const VyoXTabletPoint &sample) override;
    // Replays the samples at the new width.
    void setLineWidth(int width) override;
    bool isSupportLineStyle() const override { return false; }
    void startPoint(const VyoXTabletPoint &sample) override;
    void restartPoints() override;
    // Jumps of more than 50 units between samples are logged and kept.
    void addPoints(const QVector<VyoXTabletPoint> &samples) override;

    bool isValid() const { return m_valid; }
    void updateView();

protected:
    // The record's count is a qint16.
    int recordPointLimit() const override { return 32767; }
    ItemDataLine *newPiece(const VyoXUuid &id, int zValue) const override;

private:
    void rebuildOutline();

    // Owned; replaced when the width changes.
    QPointer<UtilsPressureLine> m_outline;
    quint8 m_hasEndPoint = 0;
    quint8 m_valid = 0;
};

} // namespace VyoPainterBase
