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
// The outline of width points, split where the stroke turns sharper than 90
// degrees (winding fill).
QPainterPath segmentedOutlinePath(const QList<WidthPoint> &points);
// The changed rectangle of a generator: the points' bounds plus one unit in
// width and height; null for no points.
QRectF pointsBoundingRect(const QVector<QPointF> &points);

} // namespace VyoPainterBase
