#pragma once

#include "VyoPainterBase/interface/RgbaColor.h"
#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/itemData/BoardItemView.h"
#include "VyoPainterBase/model/itemData/BoardItemViewMaker.h"
#include "VyoPainterBase/model/itemData/ContourPointPair.h"

#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPen>
#include <QPointer>
#include <QRectF>
#include <QVector>

class QDataStream;
class QGraphicsItem;

namespace VyoPainterBase {

class ItemDataShapeGroup;
class ItemViewBaseObj;
class BoardControl;

// The model side of every board item: type, id, stacking, colours, width and
// dash pattern, lock word, rotation, position and bounds, the link to the view
// that paints it, and the item's record in a board document. The item owns
// its view. Interface thread only.
class BaseItemData : public QObject
{
    Q_OBJECT

public:
    // The lock word of an item, as its record and the lock commands carry it.
    enum ElementStatus : quint32 {
        ElementStatusNone = 0,
        LockAll = 1,
        LockSize = 2,
        IgnoreBrushTip = 4,   // a plain stroke: no smoothing
    };

    static constexpr double kCoordinateLimit = 20000000.0;
    static constexpr quint8 kRecordVersion = 40;
    static constexpr int kRecordHeaderSize = 28;
    // A record's point count is a quint16.
    static constexpr int kMaxRecordPoints = 65535;
    // A record's dash count is a quint8; patterns pair dash and gap.
    static constexpr int kMaxRecordDashes = 254;

    BaseItemData(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                 const QVector<qreal> &dashPattern);
    ~BaseItemData() override;

    // The scene bounding rectangle of the view; empty without a view.
    virtual QRectF boundingRect() const;
    virtual bool isEmpty() const { return false; }
    // A NaN coordinate changes nothing.
    virtual void setPos(const QPointF &position);
    virtual void setZValue(int zValue);
    // Sets the body stream big-endian with single-precision floats; the item
    // classes then write their bodies.
    virtual void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight);
    virtual void setUseCache(bool on);
    // A dashed pen (non-zero) carries the dash pattern in pen widths.
    virtual QPen createPen(int dashed) const;
    QPen createPen() const { return createPen(m_dashed); }
    virtual void updateGeometry() { m_modified = 1; }
    virtual bool isPixmap() const { return false; }
    // The items that replace this one once the eraser path has cut it; erased
    // tells whether this one goes. The base is never cut.
    virtual QList<QPointer<BaseItemData>> eraseByPath(QPointer<BoardControl> controller,
                                                      const QPainterPath &eraserPath, bool &erased);
    // Text (type 3) has none; others the corners of their box, from the
    // top-left clockwise.
    virtual QVector<ContourPointPair> getContourPoints() const;
    virtual QVector<VyoXTabletPoint> getPoints() const { return {}; }
    virtual void addPoint(const VyoXTabletPoint &sample) { Q_UNUSED(sample) }
    virtual bool isLocked() const { return m_elementStatus & LockAll; }
    virtual bool isSizeLocked() const { return m_elementStatus & LockSize; }
    virtual QVector<VyoXTabletPoint> filterPoint(const VyoXTabletPoint &sample, int modifiers);
    virtual void setRotation(double degrees);
    virtual QPointF pos() const { return m_position; }
    virtual QPointF center() const;
    virtual void setLineWidth(int width) { m_lineWidth = width; }
    virtual bool isSupportLineStyle() const { return true; }

    int getItemType() const { return m_itemType; }
    VyoXUuid getId() const { return m_id; }
    void setId(const VyoXUuid &id);
    int getZValue() const { return m_zValue; }
    quint32 getElementStatus() const { return m_elementStatus; }
    void setElementStatus(quint32 status) { m_elementStatus = status; }
    int getSortLayer() const { return m_sortLayer; }

    // Colours as packed RgbaColor values (red lowest, alpha highest).
    void setLineColor(quint32 packed)
    {
        m_lineColor = RgbaColor::fromPacked(packed);
        lineColorChanged();
    }
    quint32 getLineColorValue() const { return m_lineColor.packed(); }
    QColor getLineColor() const { return m_lineColor.toQColor(); }
    void setFillColor(quint32 packed) { m_fillColor = RgbaColor::fromPacked(packed); }
    quint32 getFillColorValue() const { return m_fillColor.packed(); }
    QColor getFillColor() const { return m_fillColor.toQColor(); }

    int getLineWidth() const { return m_lineWidth; }
    QVector<qreal> getDashPattern() const { return m_dashPattern; }
    // Dashed exactly when the pattern is not empty.
    void setDashPattern(const QVector<qreal> &pattern);
    int isDashed() const { return m_dashed; }

    // Keeps the view's companion; a null view is ignored.
    void setItemView(BoardItemView *view);
    // Null once the view's graphics object is gone.
    BoardItemView *getItemView() const;
    QGraphicsItem *getGraphicsItem() const;

    // Position and origin both; a NaN coordinate changes nothing.
    void setOrigin(const QPointF &origin);
    QPointF getOrigin() const { return m_origin; }
    void setBoundSize(double width, double height);
    double getBoundWidth() const { return m_boundWidth; }
    double getBoundHeight() const { return m_boundHeight; }
    double getRotation() const { return m_rotation; }

    // The area last known to hold the item, kept for repaints.
    QRectF getBoundingRect() const { return m_cachedRect; }
    void setBoundingRect(const QRectF &rect) { m_cachedRect = rect; }
    void clearBoundingRect() { m_cachedRect = QRectF(); }
    void updateBoundingRect();
    // Strokes (types 0, 10, 15) repaint from a device cache of their size.
    void updateCacheMode();

    // Sample positions moved by position - origin.
    QVector<QPointF> getScenePoints() const;
    QVector<VyoXTabletPoint> makeMovedPoints(const QPointF &delta) const;
    QPainterPath getScenePath() const;

    // The area the eraser has taken from the item, in scene coordinates.
    void rebuildPath();
    void unitePath(const QPainterPath &path);
    QPainterPath getPath() const { return m_outlinePath; }
    static QPainterPath strokePath(const QPainterPath &path, double width);

    // False for NaN, infinite or beyond +-20000000 coordinates.
    bool isValidPoint(const QPointF &point) const;
    // A valid point with a finite pressure.
    bool isValidSample(const VyoXTabletPoint &sample) const;
    static bool isSamePoint(const QPointF &a, const QPointF &b);

    // Record coordinates: fractions of the page width and the board height.
    double normalizeX(double x, double pageWidth) const;
    double normalizeY(double y, double boardHeight) const;
    // An odd pattern writes count 0 and leaves the item solid; at most
    // kMaxRecordDashes values, each clamped to 0..255.
    void writeDashPattern(QDataStream &out);
    // Writes the item's record(s) to the big-endian document stream. A group
    // writes its members first; an empty body writes nothing. An item of more
    // than recordPointLimit() points is written as several records of its kind,
    // each overlapping the next by one point, and advances index and order
    // for each but the last (the document writer advances them after the call).
    void writeCommon(QDataStream &out, quint16 &index, int &order, int shapeSaveFlag, double pageWidth,
                     double boardHeight, bool force);

    bool isModified() const { return m_modified; }
    void markDirty() { m_dirty = 1; }
    bool isDirty() const { return m_dirty; }
    bool isUseCache() const { return m_useCache; }
    bool isShapeMember() const { return m_isShapeMember; }
    void setShapeMember(bool member) { m_isShapeMember = member; }
    bool isInShapeGroup() const { return m_isInShapeGroup; }
    void setInShapeGroup(bool inGroup) { m_isInShapeGroup = inGroup; }
    void setShapeGroup(ItemDataShapeGroup *group);
    ItemDataShapeGroup *getShapeGroup() const;

signals:
    void signalChangeId();

protected:
    using ViewKind = BoardItemViewMaker::Kind;
    // Gives the item a new view of the kind.
    void makeView(ViewKind kind);
    // The view's face of the kind the item asks for; null without a view.
    template <class Face>
    Face *viewAs() const
    {
        return dynamic_cast<Face *>(getItemView());
    }
    // Items whose view shows the line colour itself re-apply it.
    virtual void lineColorChanged() {}
    void setModified(bool modified) { m_modified = modified; }
    // The angle alone, for items whose view turns its content itself.
    void setRotationValue(double degrees) { m_rotation = degrees; }
    // Fixes the origin, turns the view about its own centre and marks the
    // geometry done.
    void finishGeometry(const QPointF &origin);
    // The points a record body holds: while writeCommon writes piece k of a
    // long item, that piece; otherwise the first recordPointLimit().
    struct PointRange
    {
        int first = 0;
        int count = 0;
    };
    PointRange recordPointRange(int pointCount) const;
    // The most points one record's count holds.
    virtual int recordPointLimit() const { return kMaxRecordPoints; }

private:
    // Returns the indexes of the records written.
    QVector<quint16> writeOwnRecords(QDataStream &out, quint16 &index, int &order, int shapeSaveFlag,
                                     double pageWidth, double boardHeight);
    QVector<quint16> writeRecords(QDataStream &out, quint16 &index, int &order, int shapeSaveFlag,
                                  double pageWidth, double boardHeight, bool force);
    void writeRecordHeader(QDataStream &out, quint16 index, int order, int bodyLength) const;

    RgbaColor m_fillColor;
    RgbaColor m_lineColor;
    int m_lineWidth;
    quint8 m_useCache = 0;
    VyoXUuid m_id;
    int m_itemType;
    quint32 m_elementStatus = ElementStatusNone;
    double m_rotation = 0.0;
    quint8 m_modified = 0;
    int m_dashed = 0;
    QVector<qreal> m_dashPattern;
    quint8 m_isShapeMember = 0;
    quint8 m_dirty = 0;
    int m_sortLayer = 0;
    QPointF m_origin;
    QPointer<ItemViewBaseObj> m_view;
    QPointF m_position;
    int m_zValue;
    double m_boundWidth = 0.0;
    double m_boundHeight = 0.0;
    QRectF m_cachedRect;
    quint8 m_isInShapeGroup = 0;
    QPainterPath m_outlinePath;
    QPointer<BaseItemData> m_shapeGroup;
    // The piece of a long item writeCommon is writing; -1 outside it.
    int m_recordPiece = -1;
};

} // namespace VyoPainterBase
