#pragma once

#include <QColor>
#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVector>

#include <array>

class QGraphicsScene;

class QGraphicsItem;

namespace VyoPainterBase {

class BaseItemData;
class QAlignIndicatorItem;
class VyoDataMngr;

// The edges of a moving rectangle, as bits of a snap mask and result.
enum AlignEdge : int {
    AlignEdgeNone = 0,
    AlignEdgeTop = 1,
    AlignEdgeVerticalCenter = 2,
    AlignEdgeBottom = 4,
    AlignEdgeLeft = 8,
    AlignEdgeHorizontalCenter = 16,
    AlignEdgeRight = 32,
};

// A matched edge: sameEdge is false when the candidate's opposite edge
// lined up (its bottom with the moving top, and so on).
struct AlignCandidate
{
    QPointer<BaseItemData> item;
    bool sameEdge = true;
};

// Distance to candidate, nearest first; among equal distances the one
// inserted last comes first.
using AlignMatchMap = QMultiMap<double, AlignCandidate>;

// Per edge, in edge order (top, vertical centre, bottom, left, horizontal
// centre, right): how far the moving rectangle must travel to line up.
struct AlignEdgeOffsets
{
    struct Entry
    {
        bool valid = false;
        double offset = 0.0;
    };
    std::array<Entry, 6> edges;
};

struct AlignSnapResult
{
    int verticalEdge = AlignEdgeNone;
    double horizontalOffset = 0.0;
    int horizontalEdge = AlignEdgeNone;
    double verticalOffset = 0.0;
};

// The red guides shown while a selection is dragged: up to six lines at the
// moving rectangle's edges and centres where board items within the given
// area line up with them. The indicators belong to the scene once added.
// GUI thread only.
class GraphicsItemAlignMgr : public QObject
{
    Q_OBJECT

public:
    static constexpr int kEdgeCount = 6;
    static constexpr double kIndicatorZValue = 999999999999999.0;
    static constexpr double kGuideThreshold = 0.85;
    static constexpr double kSnapThreshold = 3.0;
    static constexpr double kBandThickness = 6.0;

    GraphicsItemAlignMgr(QGraphicsScene *scene, VyoDataMngr *store);
    ~GraphicsItemAlignMgr() override;
    GraphicsItemAlignMgr(const GraphicsItemAlignMgr &) = delete;
    GraphicsItemAlignMgr &operator=(const GraphicsItemAlignMgr &) = delete;

    // The area searched for candidates; while it is null nothing matches.
    void setVisibleSceneRect(const QRectF &rect) { m_visibleSceneRect = rect; }
    QRectF visibleSceneRect() const { return m_visibleSceneRect; }
    // Items being moved, never candidates; null entries are dropped.
    void setMovingItems(QList<QPointer<BaseItemData>> items);
    void updateGuides(const QRectF &moving);
    void hideGuides();
    // How far the rectangle would move to line up exactly with its nearest
    // neighbour, for the edges in the mask.
    void computeSnapOffset(const QRectF &moving, AlignSnapResult &result, int edges);
    void setViewScale(double xScale, double yScale);
    // Members of shape groups stand for their group, once each.
    QList<QPointer<BaseItemData>> resolveShapeGroups(const QList<QPointer<BaseItemData>> &items) const;

    static void chooseSnap(const AlignEdgeOffsets &offsets, AlignSnapResult &result);

    // The indicator of an edge (edge order), null when missing.
    QPointer<QAlignIndicatorItem> indicator(int edgeIndex) const { return m_indicators.at(edgeIndex); }

public slots:
    void onViewMatrixChanged();
    void onAlignIndicatorSceneChanged(QGraphicsItem *item);

private:
    void collectCandidates(const QRectF &moving);
    void filterCandidates(QList<QPointer<BaseItemData>> &list, const QRectF &band) const;
    bool isAlignable(const BaseItemData *item) const;
    static QRectF candidateRect(const QPointer<BaseItemData> &item);
    void matchEdge(int edgeIndex, const QRectF &moving, double threshold, AlignMatchMap &matches) const;
    void matchAll(const QRectF &moving, double threshold);
    void setGuide(int edgeIndex, const QRectF &moving);
    void createIndicators();
    void applyIndicatorPens();

    QPointer<QGraphicsScene> m_scene;
    QPointer<VyoDataMngr> m_store;
    QVector<QPointer<BaseItemData>> m_movingItems;
    QVector<QList<QPointer<BaseItemData>>> m_candidates;
    std::array<AlignMatchMap, kEdgeCount> m_matches;
    std::array<QPointer<QAlignIndicatorItem>, kEdgeCount> m_indicators;
    QRectF m_visibleSceneRect;
    QColor m_color = QColor(243, 67, 54, 255);
    double m_yScale = 1.0;
    double m_xScale = 1.0;
};

} // namespace VyoPainterBase
