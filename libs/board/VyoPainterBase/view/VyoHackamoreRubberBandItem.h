#pragma once

#include <QGraphicsObject>
#include <QPainterPath>
#include <QPointer>

namespace VyoPainterBase {

class VyoController;

// The lasso drawn in free-form selection; scene coordinates. Once cleared
// it stays drawn for 100 ms and then deletes itself. GUI thread only.
class VyoHackamoreRubberBandItem : public QGraphicsObject
{
public:
    static constexpr int kClearDelayMs = 100;

    explicit VyoHackamoreRubberBandItem(const QPointer<VyoController> &controller);
    ~VyoHackamoreRubberBandItem() override;

    void start(const QPointF &point);
    void lineTo(const QPointF &point);
    // Closes the path back to its start; a lasso never started (a start at
    // or above-left of the origin) is emptied instead.
    void close(const QPointF &point);
    void clearLater();
    QRectF getBandRect() const { return m_bandRect; }
    QPainterPath getPath() const { return m_path; }
    bool isCleared() const { return m_cleared; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void growBand() { m_bandRect = m_bandRect.united(m_path.controlPointRect()); }

    QPainterPath m_path;
    QPointF m_startPoint;
    QRectF m_bandRect;
    QPointer<VyoController> m_controller;
    bool m_cleared = false;
};

} // namespace VyoPainterBase
