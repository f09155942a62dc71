#pragma once

#include "studiodesk/recordmanager/SegmentData.h"

#include <QGraphicsObject>
#include <QImage>

class VideoSegmentItemTestAccess;

// One recorded piece on a segment timeline: its box, its kept part with the
// trim handles, its waveform and the play-position marker inside it. The item
// changes only its own copy of the piece and reports edits by signal; items
// are never moved, so item and scene coordinates coincide.
class VideoSegmentItem : public QGraphicsObject
{
    Q_OBJECT

public:
    // Which handle a drag holds.
    enum DraggedHandle {
        RightHandle = 3,
        LeftHandle = 7,
        NoHandle = 29,
    };

    VideoSegmentItem(const QRectF &body, const SegmentData &segment, QGraphicsItem *parent = nullptr);
    // With the piece's waveform pictures already made (wavePictures).
    VideoSegmentItem(const QRectF &body, const SegmentData &segment, const QImage &normal, const QImage &grey,
                     QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QString segmentId() const;
    SegmentData segmentData() const;
    int segmentState() const;
    void setSegmentSelected(bool selected);
    bool isSegmentSelected() const;
    void setDeleted(bool deleted);
    void setHoverEnabled(bool enabled);
    void setImages(const QImage &normal, const QImage &grey);
    void setRect(const QRectF &body);
    void setSegmentData(const SegmentData &segment);
    qint64 segmentLength() const;

    bool containsTime(qint64 time) const;
    QPointF pointerPosForTime(qint64 time);
    QPointF clampedPointerPos(qint64 &time);
    qint64 timeAtScenePos(const QPointF &scenePos) const;
    QRectF normalSceneRect(bool widen) const;
    bool normalStartPoint(QPointF &scenePoint, qint64 &time) const;
    bool normalEndPoint(QPointF &scenePoint, qint64 &time) const;
    void movePointerTo(const QPointF &scenePoint);
    bool isOnHandle(const QPointF &scenePoint) const;
    bool isOnNormalPart(const QPointF &scenePoint) const;
    bool isOnBody(const QPointF &scenePoint) const;
    QRectF sceneBodyRect() const;

    // The two halves of a cut at time; the item itself stays as it is.
    QList<SegmentData> splitSegment(qint64 time) const;
    QList<SegmentData> splitAtSceneX(qreal x) const;

    void adjustHead();
    void adjustTail();
    // Puts time on the 100 ms grid, the nearer multiple, halves rounding up.
    static void adjustTime(qint64 &time);
    void initImages();
    // The waveform at path in its colours and in grey; false when it does not load.
    static bool wavePictures(const QString &path, QImage &normal, QImage &grey);

signals:
    void signalReLocate(QPointF scenePos, qint64 iTime, bool bNormal);
    void signalAdjustHead(QString uid, qint64 normalStart, int state);
    void signalAdjustTail(QString uid, qint64 normalEnd, int state);
    void signalPause(QString uid);
    void signalSegmentStateChanged(QString uid, int state);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    friend class ::VideoSegmentItemTestAccess;

    enum class HandleLook { Selected, Pressed, Deleted };

    VideoSegmentItem(const QRectF &body, const SegmentData &segment, bool makePictures, QGraphicsItem *parent);
    enum class Tone { Normal, Grey };

    qreal xOfTime(qint64 time) const;
    qint64 timeOfX(qreal x) const;
    void updateNormalRect();
    void updateState();
    void setHandleLook(HandleLook left, HandleLook right);
    void updateHover(const QPointF &pos);
    QRectF headPart() const;
    QRectF tailPart() const;
    QList<SegmentData> cutPicture(QList<SegmentData> halves, qint64 time) const;

    void paintPlain(QPainter *painter, const QImage &normal, const QImage &grey) const;
    void paintSelected(QPainter *painter, const QImage &normal, const QImage &grey);
    void paintPart(QPainter *painter, const QRectF &part, Tone tone, const QImage &normal,
                   const QImage &grey) const;
    void paintPlayedPart(QPainter *painter, const QRectF &part) const;
    void paintHandle(QPainter *painter, const QRectF &rect, const QString &picture) const;
    void paintHoverLine(QPainter *painter) const;

    QRectF m_bodyRect;
    double m_dSelectMargin = 1.0;
    double m_dHandleWidth = 11.0;
    double m_dRadius = 8.0;
    QRectF m_leftHandleRect;
    QRectF m_rightHandleRect;
    QRectF m_normalRect;
    SegmentData m_segment;
    bool m_bSelected = false;
    QPointF m_pressPos;
    QPointF m_lastMovePos;
    bool m_bClickPending = false;
    bool m_bHandleDrag = false;
    bool m_bShowHoverLine = false;
    bool m_bOnHandle = false;
    int m_iDraggedHandle = NoHandle;
    QImage m_normalImage;
    QImage m_greyImage;
    QString m_leftHandlePic = QStringLiteral(":/images/left.svg");
    QString m_rightHandlePic = QStringLiteral(":/images/right.svg");
    QPointF m_marker;
    QPointF m_hoverPos;
    bool m_bHoverEnabled = true;
};
