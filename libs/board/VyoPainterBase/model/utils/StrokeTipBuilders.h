#pragma once

#include "VyoPainterBase/model/utils/UBGeometryUtils.h"

#include <QPainterPath>
#include <QRectF>
#include <QVector>

namespace VyoPainterBase {

// The tapering tip of a fast pen stroke: a filled outline whose width falls
// from the pen width at start to width x endScale at end along the held-back
// tip points, drawn as quadratic pieces through their midpoints.
QPainterPath curvedTipPath(const QPointF &start, const QVector<QPointF> &tipPoints, const QPointF &end, int penWidth,
                           double endScale);
// The same tip drawn with straight pieces between the tip points.
QPainterPath straightTipPath(const QPointF &start, const QVector<QPointF> &tipPoints, const QPointF &end,
                             int penWidth, double endScale);
// n + 1 points evenly along a to b (and on to c); none for n of 0 or 1.
QList<QPointF> sampleLinePoints(const QPointF &a, const QPointF &b, uint n);
QList<QPointF> samplePolylinePoints(const QPointF &a, const QPointF &b, const QPointF &c, uint n);
// The outline of width points, split where the stroke turns sharper than 90
// degrees (winding fill).
QPainterPath segmentedOutlinePath(const QList<WidthPoint> &points);
// The changed rectangle of a generator: the points' bounds plus one unit in
// width and height; null for no points.
QRectF pointsBoundingRect(const QVector<QPointF> &points);

} // namespace VyoPainterBase
