#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class StickerTestAccess;

// One static sticker on a canvas: a picture at a position, size and angle of
// its own, moved, resized (corners keep the aspect) and turned with the
// pointer. The item draws only its frame, handles and icons; its picture
// reaches the composed picture through the canvas's sticker layer. Its
// geometry lives in its own fields (position (0, 0), no transform), so its
// coordinates are the scene's. Main thread only.
class vyoGraphicsStickerItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    enum { Type = QGraphicsItem::UserType + 2 };
    // Handle codes, clockwise from the top-left corner.
    enum Handle { TopLeft = 0, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, NoHandle = 29 };
    enum DragState { Idle = 0, Moving = 2, Resizing = 3, Rotating = 4 };

    vyoGraphicsStickerItem(QRect rect, double rotateAngle, QGraphicsItem *parent = nullptr);

    void setStickerIds(const QString &sceneIdText, const QString &stickerId);
    void stickerIds(QString &sceneIdText, QString &stickerId) const;
    // A picture that cannot be read, or is too large, leaves a null picture.
    void setStickerImage(const QString &path);
    void setStickerRect(const QRectF &rect, bool recentre);
    // (-999, -999) takes the sticker's centre.
    void setStickerAngle(double angle, const QPointF &centre);
    QRectF stickerRect() const { return m_stickerRect; }
    double stickerAngle() const { return m_rotateAngle; }
    QString stickerImagePath() const { return m_strImagePath; }
    int dragState() const { return m_dragState; }

    int handleAt(const QPointF &pos) const;
    // A left press here is the sticker's: a handle, its icons while
    // selected, or its outline.
    bool takesPressAt(const QPointF &pos) const;
    // The sticker's picture fitted into its rectangle and turned; false in
    // no scene or when left out of the output.
    bool renderStickerImage(QImage &out) const;
    QRectF outlineBoundingRect() const { return m_outline.boundingRect(); }
    void excludeFromOutput(bool excluded) { m_bExcluded = excluded; }
    bool isExcludedFromOutput() const { return m_bExcluded; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return Type; }

    // The largest picture read, in pixels.
    static constexpr qint64 MaxPicturePixels = 8192LL * 8192LL;

signals:
    void signalDeleteStaticSticker();
    void signalRefreshPixmap();
    void signalStickerStateChanged();

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    friend class ::StickerTestAccess;

    struct Area
    {
        QRectF rect;
        QPolygonF polygon;
    };

    QPolygonF rotatedPolygon(const QRectF &rect) const;
    QPointF rotatePoint(const QPointF &point) const;
    void resizeByHandle(int handle, const QPointF &pointer);
    QRectF visibleSceneRect() const;
    QPointF clampCentreToView(const QPointF &centre) const;
    double clampLength(double length) const;
    void setViewCursor(const QCursor &cursor) const;
    void updateScene();

    QPixmap m_deleteIconPicture;
    QPixmap m_rotateIconPicture;
    QPixmap m_rotateCursorPicture;
    Area m_deleteIcon;
    Area m_rotateIcon;
    Area m_corners[4];   // top-left, top-right, bottom-right, bottom-left
    Area m_edges[4];     // top, right, bottom, left
    Area m_stems[2];     // top, bottom
    QRectF m_stickerRect;
    QPolygonF m_outline;
    QPointF m_lastPointerPos;
    int m_dragState = Idle;
    int m_activeHandle = NoHandle;
    double m_rotateAngle = 0;
    QPointF m_rotateCentre;
    QString m_strImagePath;
    QImage m_stickerImage;
    QString m_strSceneId;
    QString m_strStickerId;
    bool m_bExcluded = false;
    // The last rendered picture: a move keeps size and angle, so a drag
    // redraws the layer without scaling and turning every sticker again.
    mutable QImage m_renderCache;
    mutable QSize m_cacheSize;
    mutable double m_cacheAngle = 0;
};
