/*
 * Replaces a freehand stroke with a clean shape once the pen has been held still. setCurrentStroke
 * names the stroke, distanceFromStart restarts the hold whenever the pen leaves the shake range,
 * and onTimer runs the recognizer when a hold lasts long enough. The recognizer fetches its
 * picture through a callback into renderStrokeImage, which reads m_stroke, so the stroke must stay
 * set until recognition returns. The result is then tidied into key points, the stroke's drawing
 * is ended, and a recognition operation puts the shape in its place.
 */
#include "ShapeRecognizerHandler.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interfacedefault/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/BoardClock.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/itemData/ItemDataLine.h"
#include "VyoPainterBase/model/operate/OperateDataShapeRecognizer.h"
#include "VyoPainterBase/model/utils/UBGeometryUtils.h"

#include <QDebug>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <cstring>

namespace VyoPainterBase {

namespace {

using ShapeRecognition::ShapeRecoResult;

const char *const kShakeRangeKey = "ShapeRecognize/TolerableShakeRange";
const char *const kTimeoutKey = "ShapeRecognize/TimeoutToRecognize";
// The longest side of a stroke that is still rendered; by default the
// board's page.
const char *const kMaxStrokeSideKey = "ShapeRecognize/MaxStrokeSide";
// Used when the view gives no positive page size.
const double kFallbackMaxStrokeSide = 4096.0;
// An end this close to the start, as a share of the length, closes the path.
const double kClosedRatio = 0.06;
// A triangle with a side no longer than this is left as recognised; the check also keeps the later
// divisions by side lengths away from zero.
const double kShortestSide = 0.1;
// Largest relative difference between two sides that still counts as equal: 100 and 112 differ by
// 0.12 and match, 100 and 120 do not.
const double kEqualSides = 0.15;
// A box whose longer side is less than this many times the shorter becomes square.
const double kSquareRatio = 1.1;

bool isRight(double angle)
{
    return angle >= 85 && angle <= 95;
}

bool isNearSixty(double angle)
{
    return angle >= 55 && angle <= 65;
}

// Rotation to 5-degree steps, near the right angles onto them; a quarter
// turn swaps the sides instead.
void tidyBox(ShapeRecoResult &result, bool circleWhenSquare)
{
    // Worked through: a rotation of 47 becomes 45 and stays. 83 rounds to 85, snaps to 90, and
    // turns into swapped sides at 0. -3 rounds to -5, becomes 355, snaps to 360 and ends at 0.
    auto &box = result.box;
    int angle = int(std::lround(box.rotation / 5.0)) * 5;
    if (angle < 0)
        angle += 360;
    // The distance to a right angle shows at both ends of the remainder: 10 is just past one, 80
    // just short of the next.
    const int offRight = angle % 90;
    if (offRight <= 10 || offRight >= 80)
        angle = int(std::lround(angle / 90.0)) * 90;
    if (angle == 90 || angle == 270) {
        std::swap(box.width, box.height);
        angle = 0;
    } else if (angle == 180 || angle == 360) {
        angle = 0;
    }
    const double longer = std::max(box.width, box.height);
    const double shorter = std::min(box.width, box.height);
    // The test for a positive shorter side prevents a division by zero. A box of 100 by 92 has a
    // ratio of about 1.087 and becomes 96 by 96.
    if (shorter > 0 && longer / shorter < kSquareRatio) {
        box.width = box.height = (box.width + box.height) * 0.5;
        if (circleWhenSquare)
            angle = 0;
    }
    box.rotation = angle;
}

double length(const QPointF &a, const QPointF &b)
{
    return QLineF(a, b).length();
}

struct Corner
{
    const char *name;
    const char *ratioName;
    const char *isoscelesLog;
    const char *equilateralLog;
};

// Log texts by corner: pt2, pt3, pt1. adjustTriangle indexes this table and its own corners array
// with the same number, so both must keep this order.
const Corner kCorners[3] = {
    {"angle123", "ratio2to1", "[shape-recognize] adjust (line1:pt1-pt2) and (line2:pt2-pt3) to make it an isosceles triangle",
     "[shape-recognize] angle123 is about 60 degrees,adjust the angle to make it an equilateral triangle"},
    {"angle132", "ratio3to2", "[shape-recognize] adjust (line3:pt3-pt1) and (line2:pt2-pt3) to make it an isosceles triangle",
     "[shape-recognize] angle132 is about 60 degrees,adjust the angle to make it an equilateral triangle"},
    {"angle213", "ratio1to3", "[shape-recognize] adjust (line1:pt1-pt2) and (line3:pt3-pt1) to make it an isosceles triangle",
     "[shape-recognize] angle213 is about 60 degrees,adjust the angle to make it an equilateral triangle"},
};

} // namespace

// The callbacks for pictures and logging capture this, so they may run only while the handler
// exists. Both settings are read once here; without a view the members keep their initial values.
ShapeRecognizerHandler::ShapeRecognizerHandler(VyoPainter *view, BoardControl *controller)
    : m_provider(std::make_shared<ShapeRecognition::DataProvider>(
          [this](unsigned int lineWidth, unsigned int &height, unsigned int &width, unsigned char *&pixels,
                 unsigned int &bytesPerLine, int &left, int &top, bool &closed) {
              return renderStrokeImage(lineWidth, height, width, pixels, bytesPerLine, left, top, closed);
          }))
    , m_releaser(std::make_shared<ShapeRecognition::DataReleaser>([](unsigned char *&pixels) {
        // Pairs with the new[] in renderStrokeImage. Clearing the pointer keeps the receiver from
        // holding a freed buffer.
        delete[] pixels;
        pixels = nullptr;
    }))
    , m_logger(std::make_shared<ShapeRecognition::Logger>([this](const std::string &text) { log(text); }))
    , m_view(view)
    , m_controller(controller)
{
    m_recognizer.setProvider(m_provider, m_releaser, m_logger);
    if (m_view) {
        m_shakeRange = m_view->getSetting(QLatin1String(kShakeRangeKey), kDefaultShakeRange).toReal();
        m_timeoutMs = m_view->getSetting(QLatin1String(kTimeoutKey), kDefaultTimeoutMs).toInt();
    }
}

ShapeRecognizerHandler::~ShapeRecognizerHandler() = default;

// Only records what the next hold works on and starts no timer. The command id must be the one the
// stroke is being drawn under, since replaceStroke ends that drawing with it.
void ShapeRecognizerHandler::setCurrentStroke(BaseItemData *stroke, const VyoXUuid &shapeId,
                                              const VyoXUuid &commandId)
{
    m_stroke = stroke;
    m_shapeId = shapeId;
    m_commandId = commandId;
}

void ShapeRecognizerHandler::distanceFromStart(const QPointF &position)
{
    if (!m_stroke || !m_controller) {
        stopTimer();
        return;
    }
    // Distance is measured from the anchor, not from the last position, so trembling does not
    // interrupt a hold while slow drift adds up and finally does. A distance equal to the range
    // already counts as movement.
    if (QLineF(m_controller->getRecognitionAnchor(), position).length() < m_shakeRange)
        return;
    m_controller->setRecognitionAnchor(position);
    restartTimer();
}

void ShapeRecognizerHandler::restartTimer()
{
    // A scheduled callback is not cancelled; it carries the generation it was made for. If a
    // restart or stop has raised the counter since, the old callback finds a different number and
    // does nothing.
    const quint64 generation = ++m_holdGeneration;
    m_timing = true;
    m_controller->clock().after(m_timeoutMs, this, [this, generation] {
        if (generation == m_holdGeneration && m_timing) {
            m_timing = false;
            onTimer();
        }
    });
}

// Also forgets the stroke, so further movement starts no hold until setCurrentStroke is called
// again.
void ShapeRecognizerHandler::stopTimer()
{
    m_stroke.clear();
    m_timing = false;
    ++m_holdGeneration;
}

void ShapeRecognizerHandler::onTimer()
{
    // A local guarded pointer is needed because stopTimer clears m_stroke further down; it also
    // turns null if the item is deleted.
    const QPointer<BaseItemData> stroke = m_stroke;
    // A stroke drawn point by point (Shift held) is no freehand stroke; an
    // erased one waits off the board for an undo.
    if (!stroke || !stroke->isEmpty() || !m_controller || m_controller->getItemData(stroke->getId()) != stroke)
        return;
    ShapeRecognition::ShapeType type = ShapeRecognition::ShapeTypeNone;
    ShapeRecoResult result;
    // After a failed recognition the stroke stays set, so moving beyond the shake range can start
    // another attempt.
    if (!m_recognizer.recognizeShape(type, result))
        return;
    // Must follow recognizeShape, whose picture callback reads m_stroke, and comes before the
    // replacement so that no further hold fires for this stroke.
    stopTimer();
    QVector<QPointF> points;
    int itemType = 0;
    if (!shapePoints(type, result, points, itemType) || !stroke)
        return;
    replaceStroke(stroke, itemType, points);
}

// Gives two end points for a line, two opposite corners for a rectangle or ellipse, and three
// corners for a triangle. Other types return false and leave the outputs untouched.
bool ShapeRecognizerHandler::shapePoints(ShapeRecognition::ShapeType type, ShapeRecoResult &result,
                                         QVector<QPointF> &points, int &itemType)
{
    switch (type) {
    case ShapeRecognition::ShapeTypeLine:
        points = {QPointF(result.line.x1, result.line.y1), QPointF(result.line.x2, result.line.y2)};
        itemType = ItemTypeSimpleLine;
        return true;
    case ShapeRecognition::ShapeTypeRectangle:
    case ShapeRecognition::ShapeTypeEllipse: {
        const bool rectangle = type == ShapeRecognition::ShapeTypeRectangle;
        rectangle ? adjustRectangle(result) : adjustEllipse(result);
        const auto &box = result.box;
        const QPointF half(box.width / 2, box.height / 2);
        const QPointF centre(box.centreX, box.centreY);
        // A box centred at (50, 40), 60 wide and 20 high, gives (20, 30) and (80, 50).
        points = {centre - half, centre + half};
        // Exact comparison works here because tidyBox assigns one and the same value to both sides
        // of a nearly square box.
        itemType = rectangle ? ItemTypeRectangle : box.width == box.height ? ItemTypeCircle : ItemTypeEllipse;
        return true;
    }
    case ShapeRecognition::ShapeTypeTriangle: {
        const auto &corners = result.triangle;
        QPointF out1, out2, out3;
        adjustTriangle(QPointF(corners.x1, corners.y1), QPointF(corners.x2, corners.y2),
                       QPointF(corners.x3, corners.y3), out1, out2, out3);
        points = {out1, out2, out3};
        itemType = ItemTypeTriangle;
        return true;
    }
    default:
        return false;
    }
}

// The stroke's drawing is ended first, under its own command id, and only then does the
// recognition operation replace it. That operation looks the stroke up by id and does nothing if
// the board no longer has it.
void ShapeRecognizerHandler::replaceStroke(BaseItemData *stroke, int itemType, const QVector<QPointF> &points)
{
    if (!m_controller)
        return;
    const QPointer<VyoInterfaceMngr> manager = m_controller->getInterfaceMngr();
    if (VyoMix *mix = manager ? manager->getMixMngr() : nullptr)
        mix->trackEvent(VyoEventShapeRecognized, {{QStringLiteral("itemType"), uint(itemType)}});

    // The gesture owns this handler: should the board end the gesture while
    // it handles the commands below, nothing of this object is touched.
    const QPointer<ShapeRecognizerHandler> alive(this);
    const QString board = m_view ? m_view->getName() : QString();
    if (const auto end = std::dynamic_pointer_cast<CommandDraw>(
            CommandBase::createCommand(board, CommandTypeDraw, m_commandId))) {
        end->initEnd(stroke->getId(), stroke->getItemType(), QString());
        m_controller->handleLocalCommand(end);
    }
    if (!alive || !stroke || !m_controller)
        return;
    OperateDataShapeRecognizer record(m_controller->nextOperateId());
    record.setResult(stroke->getId(), m_shapeId, itemType, points.toList(),
                     m_view ? m_view->getLineParam() : LineParam());
    m_controller->executeOperate(record);
    if (alive && m_controller)
        m_controller->onShapeRecognized(m_shapeId);
}

// The setting wins if positive, then the longer page side, then the fixed fallback. On a page of
// 1920 by 1080, a setting of 0 or one that is not a number gives 1920.
double ShapeRecognizerHandler::maxStrokeSide() const
{
    const double page = m_view ? qMax(m_view->getPageWidth(), m_view->getPageHeight()) : 0;
    const double fallback = page > 0 ? page : kFallbackMaxStrokeSide;
    const double side = m_view ? m_view->getSetting(QLatin1String(kMaxStrokeSideKey), fallback).toDouble() : fallback;
    return side > 0 ? side : fallback;
}

// Draws the stroke in white on black and hands out a copy of the pixels, which the receiver must
// free through the releaser. When it returns false, no buffer has been allocated.
bool ShapeRecognizerHandler::renderStrokeImage(unsigned int lineWidth, unsigned int &height, unsigned int &width,
                                               unsigned char *&pixels, unsigned int &bytesPerLine, int &left,
                                               int &top, bool &closed)
{
    // The cast gives null both for a missing stroke and for an item of another kind.
    const auto *stroke = qobject_cast<const ItemDataLine *>(m_stroke.data());
    if (!stroke)
        return false;
    const QVector<VyoXTabletPoint> samples = stroke->getPoints();
    const int n = samples.size();
    if (n < 2)
        return false;
    QVector<QPointF> p;
    p.reserve(n);
    for (const VyoXTabletPoint &sample : samples) {
        // One coordinate that is not finite would spoil the bounds and the image size computed
        // from them.
        if (!std::isfinite(sample.x()) || !std::isfinite(sample.y()))
            return false;
        p.append(sample.pos());
    }
    auto mid = [](const QPointF &a, const QPointF &b) { return (a + b) / 2; };
    QPainterPath path(p[0]);
    // Bounds of the samples suffice for the curve too, since a quadratic curve stays within the
    // hull of its end and control points.
    double minX = p[0].x(), maxX = minX, minY = p[0].y(), maxY = minY;
    for (const QPointF &point : qAsConst(p)) {
        minX = qMin(minX, point.x());
        maxX = qMax(maxX, point.x());
        minY = qMin(minY, point.y());
        maxY = qMax(maxY, point.y());
    }
    if (n == 2) {
        path.quadTo(p[0], p[1]);
    } else {
        // Inner samples serve as control points and the curve joins at the midpoints between them,
        // which rounds the corners. With four samples the pieces end at mid(p0, p1), mid(p1, p2)
        // and p3.
        path.quadTo(p[0], mid(p[0], p[1]));
        for (int i = 2; i < n - 1; ++i)
            path.quadTo(p[i - 1], mid(p[i - 1], p[i]));
        path.quadTo(p[n - 2], p[n - 1]);
    }
    // A stroke from a stored board or a peer may be any size: past the
    // bound its picture is not made.
    const double side = maxStrokeSide();
    if (maxX - minX > side || maxY - minY > side)
        return false;
    const int pathLength = int(path.length());
    // A path shorter than 2 is not tested for closure, which also avoids dividing by zero.
    if (pathLength > 1) {
        // With a length of 500, ends 25 apart give 0.05 and count as closed; ends 40 apart give
        // 0.08 and stay open. A closed path gets its gap drawn as a straight piece.
        closed = length(p[0], p[n - 1]) / pathLength <= kClosedRatio;
        if (closed)
            path.quadTo(p[n - 1], p[0]);
    }
    QImage image(int(maxX - minX + kImageMargin), int(maxY - minY + kImageMargin), QImage::Format_RGB888);
    // QImage is null when its memory cannot be allocated.
    if (image.isNull())
        return false;
    image.fill(Qt::black);
    {
        // The pen's outline at the width, filled: what a stroker's outline
        // filled by winding gives, flattened once by the rasteriser.
        QPainter painter(&image);
        // Moves the stroke's top left corner to half a margin inside the image.
        painter.translate(kImageMargin / 2 - minX, kImageMargin / 2 - minY);
        painter.setPen(QPen(Qt::white, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    // Undoes the translation above: this is the board position of the image's first pixel, cut to
    // whole numbers.
    left = int(minX - kImageMargin / 2);
    top = int(minY - kImageMargin / 2);
    height = unsigned(image.height());
    width = unsigned(image.width());
    // Rows are padded to four bytes, so the receiver has to step by this value: 101 pixels take
    // 303 bytes but occupy 304.
    bytesPerLine = unsigned(image.bytesPerLine());
    // The image frees its own memory on return, hence the copy. The painter's block has closed by
    // now, so drawing is finished before the bits are read.
    pixels = new unsigned char[size_t(image.sizeInBytes())];
    std::memcpy(pixels, image.constBits(), size_t(image.sizeInBytes()));
    return true;
}

void ShapeRecognizerHandler::log(const std::string &text)
{
    qDebug().noquote() << QString::fromStdString(text);
}

void ShapeRecognizerHandler::adjustRectangle(ShapeRecoResult &result)
{
    tidyBox(result, false);
}

// Unlike a rectangle, a nearly round ellipse also loses its rotation, which means nothing for a
// circle.
void ShapeRecognizerHandler::adjustEllipse(ShapeRecoResult &result)
{
    tidyBox(result, true);
}

// Looks for a right angle first and straightens it to 90 degrees. Failing that, it evens out the
// two most similar sides and, if the angle between them is near 60, makes the triangle
// equilateral. If neither applies, the corners come back unchanged.
void ShapeRecognizerHandler::adjustTriangle(const QPointF &pt1, const QPointF &pt2, const QPointF &pt3,
                                            QPointF &out1, QPointF &out2, QPointF &out3)
{
    out1 = pt1;
    out2 = pt2;
    out3 = pt3;
    const double line1 = length(pt1, pt2);
    const double line2 = length(pt2, pt3);
    const double line3 = length(pt3, pt1);
    if (line1 <= kShortestSide || line2 <= kShortestSide || line3 <= kShortestSide)
        return;
    const double angle123 = std::abs(UBGeometryUtils::angleAtVertex(pt1, pt2, pt3));
    const double angle132 = std::abs(UBGeometryUtils::angleAtVertex(pt2, pt3, pt1));
    const double angle213 = std::abs(UBGeometryUtils::angleAtVertex(pt3, pt1, pt2));
    // Each ratio compares the two sides meeting at one corner: 0 means equal, and sides of 100 and
    // 110 give 0.1.
    const double ratio2to1 = std::abs(line2 / line1 - 1);
    const double ratio3to2 = std::abs(line3 / line2 - 1);
    const double ratio1to3 = std::abs(line1 / line3 - 1);
    qDebug() << "[shape-recognize] length of three sides:(line1Length:pt1-pt2):" << line1
             << " (line2Length:pt2-pt3):" << line2 << " (line3Length:pt3-pt1):" << line3
             << ". line ratio:(ratio2to1):" << ratio2to1 << " (ratio3to2):" << ratio3to2
             << " (ratio1to3:):" << ratio1to3 << ".angle:(angle123):" << angle123 << " (angle132:)" << angle132
             << " (angle213:)" << angle213;

    // Per corner, in the order tried: the vertex, its two other points (as
    // outputs) and its angle and side ratio.
    struct Vertex
    {
        QPointF vertex;
        QPointF *a;
        QPointF *b;
        double angle;
        double ratio;
    };
    // The pointers lead to the outputs, which still hold the input points here. The vertex is a
    // copy and stays fixed while its two neighbours move.
    Vertex corners[3] = {{pt2, &out1, &out3, angle123, ratio2to1},
                         {pt3, &out1, &out2, angle132, ratio3to2},
                         {pt1, &out2, &out3, angle213, ratio1to3}};
    // Spreads the correction over both legs: at 86 degrees with a target of 90, each turns by 2.
    // The stored angle still holds after makeIsosceles, which only moves points along their legs.
    auto turnTo = [&](Vertex &corner, double target) {
        const QPointF a = *corner.a;
        const QPointF b = *corner.b;
        rotateToAngle(corner.vertex, a, b, (corner.angle - target) / 2, corner.angle < target, *corner.a, *corner.b);
        qDebug() << "[shape-recognize] after adjust angle is "
                 << std::abs(UBGeometryUtils::angleAtVertex(*corner.a, corner.vertex, *corner.b));
    };
    // The first right corner in table order is handled and ends the work, so the equal-side search
    // below sees only triangles without one.
    for (int i = 0; i < 3; ++i) {
        Vertex &corner = corners[i];
        if (!isRight(corner.angle))
            continue;
        qDebug() << (QStringLiteral("[shape-recognize] %1 is right angle,%2 is:")
                         .arg(QLatin1String(kCorners[i].name), QLatin1String(kCorners[i].ratioName)))
                        .toLatin1()
                        .constData()
                 << corner.ratio;
        // Evens the legs before the turn; turning about the vertex keeps their lengths, so the
        // result is a right isosceles triangle.
        if (corner.ratio < kEqualSides)
            makeIsosceles(corner.vertex, *corner.a, *corner.b, *corner.a, *corner.b);
        turnTo(corner, 90);
        return;
    }
    int equal = -1;
    for (int i = 0; i < 3; ++i) {
        // The smallest difference wins, and on a tie the earlier corner stays.
        if (corners[i].ratio < kEqualSides && (equal < 0 || corners[i].ratio < corners[equal].ratio))
            equal = i;
    }
    if (equal < 0)
        return;
    Vertex &corner = corners[equal];
    qDebug() << kCorners[equal].isoscelesLog;
    makeIsosceles(corner.vertex, *corner.a, *corner.b, *corner.a, *corner.b);
    if (!isNearSixty(corner.angle))
        return;
    qDebug() << kCorners[equal].equilateralLog;
    // Two equal legs with 60 degrees between them make all three sides equal.
    turnTo(corner, 60);
}

// Moves both points along their legs to the mean length: legs of 100 and 110 both become 105.
// Neither leg may have zero length, which adjustTriangle has ruled out.
void ShapeRecognizerHandler::makeIsosceles(const QPointF &vertex, const QPointF &a, const QPointF &b,
                                           QPointF &outA, QPointF &outB)
{
    const double la = length(a, vertex);
    const double lb = length(b, vertex);
    const double mean = (la + lb) / 2;
    const QPointF newA = a + ((mean - la) / la) * (a - vertex);
    // Both results are computed before either output is written, because adjustTriangle passes the
    // same points as inputs and outputs.
    const QPointF newB = b + ((mean - lb) / lb) * (b - vertex);
    outA = newA;
    outB = newB;
}

// Positive degrees turn from the x axis towards the y axis: (10, 0) about the origin by 90 gives
// (0, 10).
QPointF ShapeRecognizerHandler::rotatePoint(const QPointF &centre, const QPointF &point, double degrees)
{
    const double r = degrees * 3.141592653589793 / 180;
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    return QPointF(centre.x() + dx * std::cos(r) - dy * std::sin(r), centre.y() + dx * std::sin(r) + dy * std::cos(r));
}

// The sign of halfDifference does not matter, since both directions are tried for each leg. With
// legs at 0 and 86 degrees and a half difference of 2, opening turns them to -2 and 88.
void ShapeRecognizerHandler::rotateToAngle(const QPointF &vertex, const QPointF &a, const QPointF &b,
                                           double halfDifference, bool opening, QPointF &outA, QPointF &outB)
{
    // Of the two turns of a leg, the one that opens or closes the angle,
    // judged by the distance to the other leg's unturned point.
    auto pick = [&](const QPointF &leg, const QPointF &other) {
        const QPointF plus = rotatePoint(vertex, leg, halfDifference);
        const QPointF minus = rotatePoint(vertex, leg, -halfDifference);
        const double toPlus = length(plus, other);
        const double toMinus = length(minus, other);
        if (toPlus == toMinus)
            return opening ? plus : minus;
        // Opening takes the turn that ends farther from the other leg's point, closing the nearer
        // one.
        return (toPlus > toMinus) == opening ? plus : minus;
    };
    const QPointF newA = pick(a, b);
    const QPointF newB = pick(b, a);
    outA = newA;
    outB = newB;
}

} // namespace VyoPainterBase
