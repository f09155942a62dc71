#pragma once

#include "VyoPainterBase/datatype/PressureSamplePoint.h"
#include "VyoPainterBase/datatype/VYOBezierConfig.h"

#include <QPainterPath>
#include <QPointF>
#include <QVector>

#include <utility>
#include <vector>

namespace VyoPainterBase {

class ItemDataLine;

// Gives a pen stroke a width that follows pressure and pen speed, evens out
// its head and tapers its tail, and hands the outline of each changed segment
// to its stroke item (segment 0 a dot, segment i the tube from the midpoint
// before sample i-1 to the one after it). Used on the thread of its item.
class DistancePressureBuilder
{
public:
    using CentreList = std::vector<PressureSamplePoint>;
    using EdgeList = std::vector<std::pair<QPointF, QPointF>>;

    // Bound to the item for life; starts from the default configuration.
    explicit DistancePressureBuilder(ItemDataLine *item = nullptr);
    ~DistancePressureBuilder();
    DistancePressureBuilder(const DistancePressureBuilder &) = delete;
    DistancePressureBuilder &operator=(const DistancePressureBuilder &) = delete;

    // The pressure and speed switches follow their weights (above 1e-4).
    void setConfig(const VYOBezierConfig &config);
    const VYOBezierConfig &config() const { return m_config; }
    // Non-finite samples are ignored. index is the sample's place in the
    // item's list, count the number the item holds.
    void addPoint(double x, double y, double pressure, quint32 index, int count);
    // Keeps the first n samples (none when negative).
    void reset(int n);
    void clearSamples() { reset(0); }
    void clear();
    void removeItemSegmentsAfter(int index);
    // The whole stroke as one path, delivered as segment 0.
    void rebuildOutline();

    const std::vector<PressureSamplePoint> &samples() const { return m_samples; }

    // Outline geometry, public for its tests.
    CentreList segmentCentre(quint32 index) const;
    std::vector<QPointF> sampleQuadCurve(const QPointF &start, const QPointF &control, const QPointF &end) const;
    EdgeList segmentEdges(quint32 index, const CentreList &centre);
    static void appendRoundCap(QPainterPath &path, const QPointF &from, const QPointF &to);
    // The speed factor of a squared step and the blend of pressure and speed.
    double speedFactor(double squaredStep) const;
    double blendedScale(double pressure, double speed) const;
    double pressureScale(double pressure) const;

private:
    void pushSample(const QPointF &point, double width, double speed, bool fullWidth);
    void addFirstSample(double x, double y, double pressure);
    void addSample(quint32 index, int count, double x, double y, double pressure);
    bool applyHeadFix(double x, double y, double pressure, int count);
    void addTailSample(quint32 index, int tailStart, double x, double y, double pressure);
    void applyEndPointFix(double x, double y, int count);
    int tailStart(int count) const;
    void emitSegmentAt(quint32 index, int count);
    void emitSegment(int index, int count, const CentreList &centre);
    void appendSegmentOutline(QPainterPath &path, quint32 index, int count, const CentreList &centre,
                              const EdgeList &edges) const;
    void emitDot(int index, const QPointF &centre, double width);
    void emitCentreLine();
    static QPainterPath createPath();
    double widthScale() const;
    void deliverPolygon(int index, const std::vector<QPointF> &points, double widthScale);
    void deliverPath(int index, double widthScale, bool outline, const QPainterPath &path);

    ItemDataLine *m_item = nullptr;
    VYOBezierConfig m_config;
    std::vector<PressureSamplePoint> m_samples;
    double m_lastSquaredStep = -1.0;
};

// Evenly spaced points along a path of one cubic curve (or of one point).
std::vector<QPointF> samplePath(const QPainterPath &path, quint32 maxCount, double stepLength, double precision);
// A path's points as its sub-path polygons (0.5 flatness) joined end to end.
std::vector<QPointF> flattenedPoints(const QPainterPath &path);

} // namespace VyoPainterBase
