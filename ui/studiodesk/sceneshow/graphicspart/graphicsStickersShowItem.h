#pragma once

#include <QGraphicsItem>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTransform>

class StickerTestAccess;

// A sticker that shows its own picture with a frame and three corner icons
// (close, rotate, resize), moved, scaled and turned through the item's own
// position and transform. Each press raises it above every show item
// pressed before. Main thread only.
class graphicsStickersShowItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    enum { Type = QGraphicsItem::UserType + 2 };
    enum Mode { None = 0, Move = 1, Resize = 2, Rotate = 3 };

    // The rectangle's top-left point is the picture's centre and position.
    explicit graphicsStickersShowItem(QRect rect, QGraphicsItem *parent = nullptr);

    void setShowImage(const QString &path);
    QRect contentRect() const;
    QRect resizeArea() const { return m_resizeArea; }

    virtual void paintStickerPixmap(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    virtual void moveSticker(const QPointF &scenePos, const QPointF &pos);
    virtual void resizeSticker(const QPointF &scenePos, const QPointF &pos);
    virtual void rotateSticker(const QPointF &scenePos, const QPointF &pos);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

signals:
    void onClickedCloseItem();
    void refreshTheShowPixmapItem();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    friend class ::StickerTestAccess;

    // The z value of the next pressed show item, shared by all of them.
    static double raiseStacking();
    void updateContentSceneRect();

    int m_mode = None;
    QPointF m_previousPos;
    QPointF m_pressScenePos;
    QPointF m_positionAtPress;
    double m_runningAngle = 0;
    QPixmap m_pixmap;
    QString m_strPath;
    QRect m_initialRect;
    QRect m_contentSceneRect;
    QTransform m_pressTransform;
    QSize m_displaySize;
    QPixmap m_closeIcon;
    QPixmap m_resizeIcon;
    QPixmap m_rotateIcon;
    QRect m_closeArea;
    QRect m_rotateArea;
    QRect m_resizeArea;
    bool m_bResizable = true;
    bool m_bKeepAspect = true;
    double m_aspectRatio = 1.0;
    double m_lastPenWidth = 3.0;
    double m_penWidth = 3.0;
};
