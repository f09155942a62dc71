#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

class QSvgRenderer;

// What the in-item progress slider and volume bar share: an integer range drawn
// as a groove with a handle, the press / drag / click state machine fed either
// by the owner's routed mouse handlers or by the item's own mouse events, and
// the rule of which signal a new value goes out with. Subclasses supply the
// geometry along their axis and the painting.
class CustomRangeItem : public QGraphicsObject
{
    Q_OBJECT

public:
    void setRange(int minimum, int maximum);
    void setValue(int value);
    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    void setClickSetsValue(bool on) { m_clickSetsValue = on; }
    void setSvgHandle(bool on);
    void setHoverCursor(bool on) { m_hoverCursor = on; }
    void setProgressColor(const QColor &colour);
    // Off: presses and clicks are ignored; the value still follows setValue.
    void setInputEnabled(bool on) { m_bEnabled = on; }

    // Points in the parent's coordinates, as the owning channel item routes them.
    void handleCustomMousePress(const QPointF &point);
    void handleCustomMouseMove(const QPointF &point);
    void handleCustomeMouseRelease(const QPointF &point);

    // Where the handle is drawn, in item coordinates; empty without a handle.
    virtual QRectF handleRect() const = 0;

    QRectF boundingRect() const override { return m_rect; }
    QPainterPath shape() const override;

signals:
    void valueChanged(int val);
    void sliderMoved(int val);
    void sliderPressed();
    void sliderReleased();
    void signalClickValue(int val);

protected:
    CustomRangeItem(const QRectF &rect, const QString &pictureFolder, const QSize &handleSize,
                    int grooveThickness, QGraphicsItem *parent);

    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

    // The coordinate along the bar that the move and click checks compare.
    virtual qreal along(const QPointF &point) const = 0;
    virtual qreal alongLength() const = 0;
    // Where a press grabs the handle (no paint offsets), in item coordinates.
    virtual QRectF handlePressRect() const = 0;
    // The handle position that shows the current value.
    virtual qreal positionForValue() const = 0;
    virtual void dragStep(const QPointF &point) = 0;
    virtual void jumpTo(const QPointF &point) = 0;

    // The handle is on screen and grabbable.
    bool hasHandle() const { return !m_noHandle; }
    // Number of value steps; a range whose maximum is not above its minimum is one position.
    int stepCount() const { return qMax(0, m_maximum - m_minimum); }
    // The position the handle is shown at: the dragged one, else the value's.
    qreal shownPosition() const { return m_dragged ? m_handlePosition : positionForValue(); }

    // Reports a value the handle position gave: as moved while dragged, else
    // stored or only clicked; the current value itself is not reported again.
    void offerValue(int candidate);

    // A press at m_pressPoint (item coordinates); true when it grabbed the handle.
    bool grabHandle();
    // A move while pressed; true when it was a drag.
    bool moveTo(const QPointF &point);
    void releaseAt(const QPointF &point);

    // Pictures of the folder, loaded on first use; a missing one draws nothing.
    void paintGroove(QPainter *painter, const QRectF &groove, const QString &name, const QRectF &filled);
    void paintSvgPicture(QPainter *painter, const QString &name, const QRectF &target);
    void paintPngPicture(QPainter *painter, const QString &name, const QRectF &target);
    // The handle from baseName + ".svg" or ".png", whichever this item uses.
    void paintHandle(QPainter *painter, const QString &baseName);

    QRectF m_rect;
    QString m_pictureFolder;
    bool m_noHandle = false;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    QSize m_handleSize;
    int m_grooveThickness = 0;
    QColor m_progressColor = QColor(0x42, 0x57, 0xFF);
    bool m_pressed = false;
    bool m_dragged = false;
    // Where the last press or drag step happened, in item coordinates.
    QPointF m_pressPoint;
    // Along the bar's axis; only meaningful from a press or jump until the value is known.
    qreal m_handlePosition = 0;
    bool m_clickSetsValue = true;
    bool m_bEnabled = true;
    bool m_svgHandle = true;
    bool m_hoverCursor = true;

private:
    QString picturePath(const QString &name) const;
    QSvgRenderer *svgPicture(const QString &name);
    QPixmap pngPicture(const QString &name);

    QHash<QString, QSvgRenderer *> m_svgPictures;
    QHash<QString, QPixmap> m_pngPictures;
};
