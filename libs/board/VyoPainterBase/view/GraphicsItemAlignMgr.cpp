/*
 * Finds items whose edges or centres line up with a moving rectangle, shows guide lines for them
 * and computes the offset that snaps the rectangle into line. Both paths first collect candidates
 * in a narrow band around each of six edges, then match them by distance. Guides are then drawn
 * from the matches, while snapping takes the nearest match per edge and chooses one edge per axis.
 * Candidates, matches and indicators are arrays sharing one edge index, and each pass overwrites
 * the candidates and matches of the one before.
 */
#include "GraphicsItemAlignMgr.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/view/utils/QAlignIndicatorItem.h"

#include <QGraphicsScene>
#include <QPen>

#include <cmath>

namespace VyoPainterBase {

namespace {

using EdgeOf = double (*)(const QRectF &);

double edgeTop(const QRectF &r) { return r.top(); }
double edgeMiddle(const QRectF &r) { return (r.top() + r.bottom()) / 2; }
double edgeBottom(const QRectF &r) { return r.bottom(); }
double edgeLeft(const QRectF &r) { return r.left(); }
double edgeCentre(const QRectF &r) { return (r.left() + r.right()) / 2; }
double edgeRight(const QRectF &r) { return r.right(); }

// One row per edge, in edge order: which line of the moving rectangle it
// guides, and which candidate edges line up with it (the opposite one is
// missing for the centres).
struct AlignEdgeRule
{
    AlignEdge code;
    // True for a guide that runs along x, so its edges are y values; otherwise they are x values.
    bool horizontal;
    EdgeOf moving;
    EdgeOf same;
    EdgeOf opposite;
};

// Row order is the edge index used throughout: chooseSnap takes rows 0 to 2 as the vertical axis
// and 3 to 5 as the horizontal one.
constexpr std::array<AlignEdgeRule, GraphicsItemAlignMgr::kEdgeCount> kAlignEdgeRules{{
    {AlignEdgeTop, true, edgeTop, edgeTop, edgeBottom},
    {AlignEdgeVerticalCenter, true, edgeMiddle, edgeMiddle, nullptr},
    {AlignEdgeBottom, true, edgeBottom, edgeBottom, edgeTop},
    {AlignEdgeLeft, false, edgeLeft, edgeLeft, edgeRight},
    {AlignEdgeHorizontalCenter, false, edgeCentre, edgeCentre, nullptr},
    {AlignEdgeRight, false, edgeRight, edgeRight, edgeLeft},
}};

// Strict, so a difference equal to the threshold is no match.
bool isWithinThreshold(double a, double b, double threshold) { return std::abs(a - b) < threshold; }

void hideIndicator(QAlignIndicatorItem *indicator)
{
    indicator->setVisible(false);
    indicator->setLine(QLineF(-1, -1, 0, 0));
}

// The snap of one axis from its three edges (first, centre, last): a near
// edge wins over a far one, the centre over the sides, and of two sides the
// strictly nearer first one, else the last.
void chooseAxis(const AlignEdgeOffsets::Entry &first, const AlignEdgeOffsets::Entry &centre,
                const AlignEdgeOffsets::Entry &last, const std::array<AlignEdge, 3> &codes, int &edge, double &offset)
{
    const auto near = [](const AlignEdgeOffsets::Entry &e) {
        return e.valid && std::abs(e.offset) < GraphicsItemAlignMgr::kGuideThreshold;
    };
    // Gives the index into the three entries, or -1 when none is usable. With offsets 2 and -1.5
    // on the sides and no usable centre, the last side wins; 2 and -2 are a tie, which also goes
    // to the last.
    const auto pick = [&](const auto &usable) -> int {
        if (usable(centre))
            return 1;
        if (usable(first) && usable(last))
            return std::abs(first.offset) < std::abs(last.offset) ? 0 : 2;
        if (usable(first))
            return 0;
        return usable(last) ? 2 : -1;
    };
    // Farther edges are considered only when none of the three is near, so a far centre cannot
    // beat a near side.
    const bool anyNear = near(first) || near(centre) || near(last);
    const int chosen = anyNear ? pick(near) : pick([](const AlignEdgeOffsets::Entry &e) { return e.valid; });
    // The caller's edge and offset stay as they were.
    if (chosen < 0)
        return;
    const std::array<const AlignEdgeOffsets::Entry *, 3> entries{&first, &centre, &last};
    edge = codes.at(chosen);
    offset = entries.at(chosen)->offset;
}

} // namespace

GraphicsItemAlignMgr::GraphicsItemAlignMgr(QGraphicsScene *scene, VyoDataMngr *store)
    : m_scene(scene)
    , m_store(store)
    , m_candidates(kEdgeCount)
{
    if (!m_scene)
        return;
    createIndicators();
    hideGuides();
}

// Indicators that were added to the scene belong to it, so none is deleted here.
GraphicsItemAlignMgr::~GraphicsItemAlignMgr() = default;

// These items are kept out of the candidates, so a moving item never lines up with itself. Null
// pointers are dropped.
void GraphicsItemAlignMgr::setMovingItems(QList<QPointer<BaseItemData>> items)
{
    m_movingItems.clear();
    for (const QPointer<BaseItemData> &item : items) {
        if (item)
            m_movingItems.append(item);
    }
}

void GraphicsItemAlignMgr::updateGuides(const QRectF &moving)
{
    // An empty first slot triggers the refill, which leaves indicators that still exist alone.
    if (!m_indicators.at(0))
        createIndicators();
    collectCandidates(moving);
    matchAll(moving, kGuideThreshold);
    for (int edge = 0; edge < kEdgeCount; ++edge)
        setGuide(edge, moving);
}

void GraphicsItemAlignMgr::setGuide(int edgeIndex, const QRectF &moving)
{
    QAlignIndicatorItem *indicator = m_indicators.at(edgeIndex);
    if (!indicator)
        return;
    const AlignMatchMap &matches = m_matches.at(edgeIndex);
    if (matches.isEmpty()) {
        hideIndicator(indicator);
        return;
    }
    // From the farthest matched item across the moving rectangle, at the
    // moving rectangle's own edge.
    QRectF span;
    // A moving rectangle from x = 100 to 200 and a match from 400 to 500 give a horizontal guide
    // from 100 to 500. An item deleted meanwhile yields a null rectangle, which united ignores.
    for (const AlignCandidate &candidate : matches)
        span = span.united(candidateRect(candidate.item));
    span = span.united(moving);
    const AlignEdgeRule &rule = kAlignEdgeRules.at(edgeIndex);
    if (rule.horizontal) {
        // Only the top is moved and only the top corners are used, so this serves the middle and
        // bottom guides too.
        span.setTop(rule.moving(moving));
        indicator->setLine(QLineF(span.topLeft(), span.topRight()));
    } else {
        span.setLeft(rule.moving(moving));
        indicator->setLine(QLineF(span.topLeft(), span.bottomLeft()));
    }
    indicator->setVisible(true);
}

void GraphicsItemAlignMgr::hideGuides()
{
    for (const QPointer<QAlignIndicatorItem> &indicator : m_indicators) {
        if (indicator)
            hideIndicator(indicator);
    }
}

// The edges argument is a mask of AlignEdge codes, and edges outside it take no part in the snap.
// The result is reset first, so an axis without a match keeps its default.
void GraphicsItemAlignMgr::computeSnapOffset(const QRectF &moving, AlignSnapResult &result, int edges)
{
    result = AlignSnapResult();
    if (!m_indicators.at(0))
        createIndicators();
    collectCandidates(moving);
    matchAll(moving, kSnapThreshold);
    AlignEdgeOffsets offsets;
    for (int edge = 0; edge < kEdgeCount; ++edge) {
        const AlignEdgeRule &rule = kAlignEdgeRules.at(edge);
        const AlignMatchMap &matches = m_matches.at(edge);
        if (!(edges & rule.code) || matches.isEmpty())
            continue;
        // Matches are keyed by distance, which makes the first one the nearest.
        const AlignCandidate &nearest = matches.first();
        const QRectF r = candidateRect(nearest.item);
        const EdgeOf lined = nearest.sameEdge || !rule.opposite ? rule.same : rule.opposite;
        // The offset is what to add to the moving rectangle: a candidate edge at 100 and a moving
        // edge at 104 give -4.
        offsets.edges[edge] = {true, lined(r) - rule.moving(moving)};
    }
    chooseSnap(offsets, result);
}

// The axes are decided independently, so a rectangle can snap in both at once. The vertical offset
// is a shift along y, the horizontal one along x.
void GraphicsItemAlignMgr::chooseSnap(const AlignEdgeOffsets &offsets, AlignSnapResult &result)
{
    const auto &e = offsets.edges;
    chooseAxis(e[0], e[1], e[2], {AlignEdgeTop, AlignEdgeVerticalCenter, AlignEdgeBottom}, result.verticalEdge,
               result.verticalOffset);
    chooseAxis(e[3], e[4], e[5], {AlignEdgeLeft, AlignEdgeHorizontalCenter, AlignEdgeRight}, result.horizontalEdge,
               result.horizontalOffset);
}

void GraphicsItemAlignMgr::setViewScale(double xScale, double yScale)
{
    m_xScale = xScale;
    m_yScale = yScale;
    applyIndicatorPens();
}

// Works from the scales last given to setViewScale; the view itself is not asked.
void GraphicsItemAlignMgr::onViewMatrixChanged() { applyIndicatorPens(); }

void GraphicsItemAlignMgr::applyIndicatorPens()
{
    // One device pixel at any zoom; a scale near 0 keeps one scene unit.
    QPen horizontal(m_color);
    // The thickness of a horizontal line extends along y, hence the y scale: at scale 2 the pen is
    // 0.5 units wide.
    horizontal.setWidthF(m_yScale > 0.1 ? 1.0 / m_yScale : 1.0);
    QPen vertical(m_color);
    vertical.setWidthF(m_xScale > 0.1 ? 1.0 / m_xScale : 1.0);
    for (int edge = 0; edge < kEdgeCount; ++edge) {
        if (QAlignIndicatorItem *indicator = m_indicators.at(edge))
            indicator->setPen(kAlignEdgeRules.at(edge).horizontal ? horizontal : vertical);
    }
}

void GraphicsItemAlignMgr::onAlignIndicatorSceneChanged(QGraphicsItem *item)
{
    for (QPointer<QAlignIndicatorItem> &indicator : m_indicators) {
        // The cast converts to the item's QGraphicsItem base, so that both sides of the comparison
        // have the same pointer type.
        if (!indicator || static_cast<QGraphicsItem *>(indicator.data()) != item)
            continue;
        // Whoever took it out of the scene may still hold it (a scene clear,
        // a caller deleting it next): it goes later, the slot empties now.
        indicator->deleteLater();
        // The empty slot lets createIndicators build a replacement, and later loops skip it until
        // then.
        indicator = nullptr;
        return;
    }
}

// Fills only the empty slots, so it can be called repeatedly. Without a scene the indicators are
// created but not added anywhere.
void GraphicsItemAlignMgr::createIndicators()
{
    for (QPointer<QAlignIndicatorItem> &indicator : m_indicators) {
        if (indicator)
            continue;
        indicator = new QAlignIndicatorItem;
        connect(indicator, &QAlignIndicatorItem::sceneChanged, this,
                &GraphicsItemAlignMgr::onAlignIndicatorSceneChanged);
        indicator->setOwnerScene(m_scene);
        indicator->setZValue(kIndicatorZValue);
    }
    applyIndicatorPens();
    if (!m_scene)
        return;
    for (const QPointer<QAlignIndicatorItem> &indicator : m_indicators) {
        if (indicator && indicator->scene() != m_scene)
            m_scene->addItem(indicator);
    }
}

void GraphicsItemAlignMgr::collectCandidates(const QRectF &moving)
{
    // Cleared before the scene check, so that a missing scene cannot leave candidates from an
    // earlier pass.
    for (QList<QPointer<BaseItemData>> &list : m_candidates)
        list.clear();
    if (!m_scene)
        return;
    const QRectF &v = m_visibleSceneRect;
    QVector<QRectF> bands;
    for (const AlignEdgeRule &rule : kAlignEdgeRules) {
        // The band starts one snap threshold before the edge and spans the whole visible rectangle
        // along the guide, so items entirely out of view are no candidates.
        const double at = rule.moving(moving) - kSnapThreshold;
        bands.append(rule.horizontal ? QRectF(v.left(), at, v.width(), kBandThickness)
                                     : QRectF(at, v.top(), kBandThickness, v.height()));
    }
    // Bands and candidate lists correspond by index, so the bands must stay in rule order.
    if (m_store)
        m_store->getAlignLines(bands, m_candidates);
    for (int edge = 0; edge < kEdgeCount; ++edge)
        filterCandidates(m_candidates[edge], bands.at(edge));
}

void GraphicsItemAlignMgr::filterCandidates(QList<QPointer<BaseItemData>> &list, const QRectF &band) const
{
    for (auto it = list.begin(); it != list.end();) {
        // The null check in isAlignable has to come first. An item whose rectangle has no width or
        // no height is dropped as well, since QRectF::intersects is false for it.
        if (isAlignable(*it) && candidateRect(*it).intersects(band))
            ++it;
        else
            it = list.erase(it);
    }
}

bool GraphicsItemAlignMgr::isAlignable(const BaseItemData *item) const
{
    if (!item)
        return false;
    const int kind = item->getItemType();
    if (kind == ItemTypeTraceLine || kind == ItemTypePressureLine)
        return false;
    for (const QPointer<BaseItemData> &moving : m_movingItems) {
        // Compared by id, so another object with a moving item's id is excluded too.
        if (moving && moving->getId() == item->getId())
            return false;
    }
    return true;
}

QRectF GraphicsItemAlignMgr::candidateRect(const QPointer<BaseItemData> &item)
{
    return item ? item->boundingRect() : QRectF();
}

void GraphicsItemAlignMgr::matchAll(const QRectF &moving, double threshold)
{
    for (int edge = 0; edge < kEdgeCount; ++edge)
        matchEdge(edge, moving, threshold, m_matches[edge]);
}

// One candidate can match twice, by its same edge and by its opposite one. For a moving top at
// 100, a candidate with its top at 98 and bottom at 101 is offered at distances 2 and 1 if the
// threshold is above 2, and the flag records which edge matched.
void GraphicsItemAlignMgr::matchEdge(int edgeIndex, const QRectF &moving, double threshold,
                                     AlignMatchMap &matches) const
{
    matches.clear();
    const AlignEdgeRule &rule = kAlignEdgeRules.at(edgeIndex);
    const double edge = rule.moving(moving);
    for (const QPointer<BaseItemData> &candidate : m_candidates.at(edgeIndex)) {
        const QRectF r = candidateRect(candidate);
        if (isWithinThreshold(rule.same(r), edge, threshold))
            matches.insert(std::abs(edge - rule.same(r)), {candidate, true});
        if (rule.opposite && isWithinThreshold(rule.opposite(r), edge, threshold))
            matches.insert(std::abs(edge - rule.opposite(r)), {candidate, false});
    }
}

// Replaces members of a shape group by the group itself, listed once at the place of its first
// member. Items outside groups pass through unchanged, repeats included, and a member whose group
// is null is left out.
QList<QPointer<BaseItemData>> GraphicsItemAlignMgr::resolveShapeGroups(const QList<QPointer<BaseItemData>> &items) const
{
    QList<QPointer<BaseItemData>> resolved;
    for (const QPointer<BaseItemData> &item : items) {
        if (!item)
            continue;
        if (!item->isInShapeGroup() && !item->isShapeMember()) {
            resolved.append(item);
            continue;
        }
        const QPointer<BaseItemData> group(item->getShapeGroup());
        if (group && !resolved.contains(group))
            resolved.append(group);
    }
    return resolved;
}

} // namespace VyoPainterBase
