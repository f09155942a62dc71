#pragma once

#include "VyoPainterBase/interface/VyoXTabletPoint.h"

#include <QPointF>
#include <QVector>

namespace VyoPainterBase {

// Resizes the point list of a shape or picture item, kept in the item's own
// unrotated frame: scaling by a factor about the centre (drag and two-finger
// scale) and a corner drag with the opposite corner fixed (selection
// handles). N is the pointer, O the dragged corner, F the fixed corner, all
// in scene coordinates; angles in degrees. Pure functions: input with no
// finite factor (zero width, a corner level with the fixed one) comes back
// unchanged.
class ItemPointsResize
{
public:
    // Samples (pressure 1.0, global position 0, 0) of the points scaled by
    // |factor| about their centre, never narrower than minWidth.
    // Samples at the positions, stamped now.
    static QVector<VyoXTabletPoint> tabletPoints(const QVector<QPointF> &points);
    static QVector<VyoXTabletPoint> scaleTabletPointsUniform(double factor, const QVector<QPointF> &points,
                                                            int minWidth);
    // Two samples, top-left and (width, height), of the points scaled by the
    // signed factor about their centre, never narrower than minWidth.
    static QVector<VyoXTabletPoint> scaleTabletPointsAboutCenter(double factor, const QVector<QPointF> &points,
                                                                int minWidth);

    static QVector<QPointF> resizeRotatedPoints(const QPointF &n, const QPointF &o, const QPointF &f, double angle,
                                                const QVector<QPointF> &points, int minSize);
    static QVector<QPointF> resizeRotatedPointsAverage(const QPointF &n, const QPointF &o, const QPointF &f,
                                                       double angle, const QVector<QPointF> &points, int minSize);
    static QVector<QPointF> resizeRotatedPointsKeepCenter(const QPointF &n, const QPointF &o, const QPointF &f,
                                                          double angle, const QVector<QPointF> &points,
                                                          int minSize);
    static void resizePointsInPlace(const QPointF &n, const QPointF &o, const QPointF &f, double angle,
                                    QVector<QPointF> &points, int minSize);
    // The angle is taken and not used.
    static QVector<QPointF> scalePointsFromFirst(const QPointF &n, const QPointF &o, const QPointF &f, double angle,
                                                 const QVector<QPointF> &points, int minSize);

    // The frame spanned by the pointer and the fixed corner is at least
    // minSize on both axes, and the pointer has not crossed the fixed corner.
    static bool canResizeFromAnchor(const QPointF &n, const QPointF &o, const QPointF &f, int minSize);
    static double uniformResizeFactor(const QPointF &n, const QPointF &o, const QPointF &f);
    static double averageResizeFactor(const QPointF &n, const QPointF &o, const QPointF &f);

private:
    static QVector<QPointF> resizeAboutFixedCorner(double factor, const QPointF &f, double angle,
                                                   const QVector<QPointF> &points);
};

} // namespace VyoPainterBase
