#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"
#include "VyoPainterBase/interface/VyoXUuid.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVector>

namespace VyoPainterBase {

class BaseItemData;
class CommandChangeSize;
class BoardControl;

// The resize entries of a scale gesture, shared by the drag scale of a
// recognised shape and the two-finger pinch: every stage scales the
// geometry the items had at the begin stage, shapes and pictures about
// their centre with a floor on the width (16 and 40). A recognised shape
// stops at the last size that fits the visible area and a straight line
// follows the pen from its farther end; in a pinch both scale anywhere, the
// line about its centre. An entry that would be no valid geometry (no begin
// geometry, a zero width, a factor that is no number or overflows) is the
// item's present geometry. Interface thread only.
class ItemScaleGeometry
{
public:
    enum class Rule {
        DragWithPen,
        Pinch,
    };
    explicit ItemScaleGeometry(Rule rule) : m_rule(rule) {}

    // Straight lines, rectangles, ellipses, circles, triangles, arcs and
    // pictures, and no member of a shape group (nor a group itself).
    static bool takesPart(const BaseItemData &item);
    static bool isShapeGroup(const BaseItemData &item);

    // For each item that takes part: keeps its points and adds its present
    // geometry (an arc none).
    void addBeginEntries(CommandChangeSize &command, const QList<QPointer<BaseItemData>> &items);
    // Scaled by factor from the begin geometry; a line takes the pen point.
    // Without commit shapes go back to their begin geometry.
    void addScaledEntries(CommandChangeSize &command, const QList<QPointer<BaseItemData>> &items, double factor,
                          const QPointF &pen, const QRectF &visibleArea, bool commit);

    // The line's anchor end, chosen once per gesture as the end farther
    // from the pen (the last at equal distances), and the pen.
    QVector<VyoXTabletPoint> buildLinePoints(const QPointF &pen, const QVector<QPointF> &beginPoints);

    // Usage event eventId for the items: the shape code of one recognised
    // shape, the type of one other item, type 255 for several.
    static void reportScaleEvent(QPointer<BoardControl> controller, int eventId,
                                 const QList<QPointer<BaseItemData>> &items);

    static constexpr int kShapeMinWidth = 16;
    static constexpr int kPictureMinWidth = 40;

private:
    void addScaledEntry(CommandChangeSize &command, BaseItemData &item, double factor, const QPointF &pen,
                        const QRectF &visibleArea, bool commit);
    QVector<VyoXTabletPoint> scaledPoints(BaseItemData &item, const QVector<QPointF> &begin, double factor,
                                          const QPointF &pen, const QRectF &visibleArea, bool commit);
    // The two ends scaled by |factor| about their middle, never shorter
    // than the shapes' minimum width.
    static QVector<VyoXTabletPoint> scaledLine(double factor, const QVector<QPointF> &beginPoints);
    static QVector<VyoXTabletPoint> presentGeometry(const BaseItemData &item);

    Rule m_rule;
    QMap<VyoXUuid, QVector<QPointF>> m_begin;
    QPointF m_lineAnchor;
    bool m_anchorChosen = false;
};

} // namespace VyoPainterBase
