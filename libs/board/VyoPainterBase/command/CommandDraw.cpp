/*
 * Carries the stages of a drawing gesture and turns them into an item on the board. The init
 * methods fill a command locally and decode fills one from the wire, both into the same fields;
 * the stage, 0 for begin, 1 for move and 2 for end, decides which of them count. A later stage can
 * be folded into an earlier command by mergeFrom, which also takes over its stage. The first run
 * creates or finds the item, and later runs apply new points, text or arc angles to it. Media
 * bodies are left to m_media, undo and redo to a CommandBatchData.
 */
#include "CommandDraw.h"

#include "VyoPainterBase/command/CommandBatchData.h"
#include "VyoPainterBase/command/draw/DrawItemTable.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataCircleArc.h"
#include "VyoPainterBase/model/itemData/ItemDataDistancePressureLine.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/itemData/ItemDataPolyline.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"

#include <QDataStream>
#include <QDateTime>
#include <QtDebug>

#include <cmath>

namespace VyoPainterBase {

namespace {

// A text of this size travels as the size below it.
const int kLargestTextSize = 48;
const int kTextSizeOnWire = 36;
// Item type 21 has a begin body of its own and no item.
const int kItemTypeLegacyPressure = 21;
// A point travels as two doubles, 2 × 8 = 16 bytes; a pressure point adds a third double, which
// makes 24.
const int kPointBytes = 16;
const int kPressurePointBytes = 24;
// What an item offset shows the author tip by, beside its last point.
const QPoint kOwnerMarkerOffset(22, 22);

int nowMs()
{
    return int(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

CommandDraw::CommandDraw(const VyoXUuid &id)
    : CommandBase(CommandTypeDraw, id)
{
}

// The types listed here share one move body, a list of points, and one merge rule, appending.
// Adding a type changes the wire form of its moves as well as its width limit, since
// isBoundedWidthType goes by the same list.
bool CommandDraw::isPointType(int itemType)
{
    switch (itemType) {
    case ItemTypeTraceLine:
    case ItemTypeRectangle:
    case ItemTypeCircle:
    case ItemTypeEllipse:
    case ItemTypeSimpleLine:
    case ItemTypeTriangle:
    case ItemTypePressureLine:
    case ItemTypePolyline:
    case ItemTypeMarkpen:
    case ItemTypeChalk:
    case ItemTypeTaskGood:
        return true;
    default:
        return false;
    }
}

bool CommandDraw::isBoundedWidthType(int itemType)
{
    return isPointType(itemType);
}

// The start point is appended, not put in place of others: on a command that already holds points
// the old first one stays the start, and writeBegin sends only the first.
void CommandDraw::initBegin(int itemType, const VyoXTabletPoint &start, const VyoXUuid &itemId, int zValue, int width,
                            const QColor &color, const QVector<qreal> &dashPattern, bool polylineFlag)
{
    setStage(0);
    m_itemType = quint8(itemType);
    m_itemId = itemId;
    m_zValue = zValue;
    m_scaleX = 1.0;
    m_scaleY = 1.0;
    m_rotation = 0.0;
    m_width = width;
    m_color = color;
    m_dashPattern = dashPattern;
    m_polylineFlag = polylineFlag;
    m_points.append(start);
}

// Points add up over repeated calls. The item id set here is for local use, as the move body does
// not carry it.
void CommandDraw::initPoints(const VyoXUuid &itemId, int itemType, const QVector<VyoXTabletPoint> &points)
{
    setStage(1);
    m_itemId = itemId;
    m_itemType = quint8(itemType);
    m_points += points;
}

// The text given here serves a local run only: encode writes no body for stage 2, and mergeFrom
// takes text from a stage 1 command alone.
void CommandDraw::initEnd(const VyoXUuid &itemId, int itemType, const QString &text)
{
    setStage(2);
    m_itemId = itemId;
    m_itemType = quint8(itemType);
    m_text = text.toUtf8();
}

// Text goes out as a move, the stage whose body holds the text and from which mergeFrom accepts
// it.
void CommandDraw::initText(const VyoXUuid &itemId, const QString &text)
{
    setStage(1);
    m_itemType = ItemTypeText;
    m_itemId = itemId;
    m_text = text.toUtf8();
}

void CommandDraw::initPixmap(const VyoXTabletPoint &start, const VyoXUuid &itemId, int zValue, quint8 code,
                             const QSize &size)
{
    setStage(0);
    m_itemType = ItemTypePixmap;
    m_itemId = itemId;
    m_zValue = zValue;
    m_scaleX = 1.0;
    m_scaleY = 1.0;
    m_rotation = 0.0;
    m_points.append(start);
    m_media.setCode(code, size);
}

void CommandDraw::initPixmapBegin(const VyoXTabletPoint &start, const VyoXUuid &itemId, int zValue, double width,
                                  double height, quint8 kind, const QByteArray &pictureData,
                                  const QByteArray &originData)
{
    setStage(0);
    m_itemType = ItemTypePixmap;
    m_itemId = itemId;
    m_zValue = zValue;
    m_scaleX = 1.0;
    m_scaleY = 1.0;
    m_points.append(start);
    m_media.setPicture(width, height, kind, pictureData, originData);
}

void CommandDraw::initPixmapContent(const VyoXUuid &itemId, const VyoPixmapHelper *helper)
{
    setStage(1);
    m_itemType = ItemTypePixmap;
    m_itemId = itemId;
    m_media.setUpdate(helper);
}

// Unlike the other init methods this one sets no stage, so the command keeps the one it has.
// Earlier points are cleared first, which makes the given position the only point and thus the
// start that writeBegin sends.
void CommandDraw::initFull(int itemType, const QPointF &position, const VyoXUuid &itemId, int zValue, double width,
                           double height, quint32 mediaValue, const QByteArray &mediaData, quint8 mediaFlag,
                           quint8 mediaSourceKind, const QByteArray &mediaExtra)
{
    m_points.clear();
    m_points.append(VyoXTabletPoint(position, nowMs(), QPointF()));
    m_itemType = quint8(itemType);
    m_itemId = itemId;
    m_zValue = zValue;
    m_media.setMedia(width, height, mediaValue, mediaData, mediaFlag, mediaSourceKind, mediaExtra);
}

void CommandDraw::setBezierParam(const VYOBezierConfig &config)
{
    m_bezierParam = BezierStrokeParam::fromBezierConfig(config);
}

void CommandDraw::setKeyboardModifiers(Qt::KeyboardModifiers modifiers)
{
    m_modifiers = modifiers;
    // Only the Control key has an effect on the item: the flag travels in the begin body of
    // circles and ellipses, and createItemData hands it to line items as their draw mode.
    m_controlFlag = modifiers & Qt::ControlModifier;
}

void CommandDraw::setArcGeometry(double radius, double startAngle, double endAngle, bool direction, bool arcVisible,
                                 bool radiiVisible)
{
    m_arcRadius = radius;
    m_arcStartAngle = startAngle;
    m_arcEndAngle = endAngle;
    m_arcDirection = direction;
    m_arcVisible = arcVisible;
    m_radiiVisible = radiiVisible;
}

// The bit rules out the smoothed stroke item in newItemData and makes readSmoothing ignore any
// parameters in the stream. It is part of the lock state, which readBegin must therefore have read
// before it gets to the smoothing.
bool CommandDraw::isPlainStroke() const
{
    return m_lockState & BaseItemData::IgnoreBrushTip;
}

// ---- wire ----

QByteArray CommandDraw::encode() const
{
    QByteArray bytes = CommandBase::encode();
    if (getCommandType() != CommandTypeDraw)
        return bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly | QIODevice::Append);
    out.setByteOrder(QDataStream::BigEndian);
    // An end stage has no body, so only the base bytes go out; decode stops at the same point.
    if (getStage() == 0)
        writeBegin(out);
    else if (getStage() == 1)
        writeMove(out);
    return bytes;
}

void CommandDraw::writeDash(QDataStream &out) const
{
    // Dash patterns are made of dash and gap pairs, so one with an odd count is sent as an empty
    // pattern.
    const quint8 count = quint8(m_dashPattern.size());
    if (count % 2 != 0) {
        out << quint8(0);
        return;
    }
    out << count;
    for (int index = 0; index < count; ++index) {
        const qreal value = m_dashPattern.at(index);
        // The fraction is cut off, so 2.7 is sent as 2. NaN and infinity go out as 0, because
        // converting them to an integer would be undefined.
        out << quint8(std::isfinite(value) ? qint64(std::trunc(value)) : 0);
    }
}

void CommandDraw::writeBegin(QDataStream &out) const
{
    // Without points a default point stands in, so the common part has the same length for every
    // item type.
    const VyoXTabletPoint start = m_points.isEmpty() ? VyoXTabletPoint() : m_points.first();
    // The field order and widths must match readBegin exactly, since nothing in the stream marks
    // where a field starts. The type comes first because it selects the layout of what follows the
    // common part.
    out << m_itemType << m_itemRecordVersion << m_itemId << qint32(m_zValue) << normalizeX(start.x())
        << normalizeY(start.y()) << m_scaleX << m_scaleY << m_rotation << m_lockState;
    const quint32 color = m_color.packed();
    const quint32 fill = m_fillColor.packed();
    switch (m_itemType) {
    case ItemTypeTraceLine:
        out << qint32(m_width) << color;
        writeDash(out);
        // The block is optional and has to stay last in the body: readSmoothing recognises its
        // absence by finding no bytes left. A field added after it would be read as smoothing
        // parameters.
        if (!m_bezierParam.isEmpty())
            out << m_bezierParam;
        break;
    case ItemTypeSimpleLine:
    case ItemTypeMarkpen:
    case ItemTypeChalk:
        out << qint32(m_width) << color;
        writeDash(out);
        break;
    case ItemTypeRectangle:
    case ItemTypeTriangle:
    case ItemTypeTaskGood:
        out << qint32(m_width) << color;
        writeDash(out);
        out << fill;
        break;
    case ItemTypeCircle:
    case ItemTypeEllipse:
        out << qint32(m_width) << color;
        writeDash(out);
        out << fill << m_controlFlag;
        break;
    case ItemTypePolyline:
        out << qint32(m_width) << color;
        writeDash(out);
        out << fill << quint8(m_polylineFlag ? 1 : 0);
        break;
    case ItemTypeCircleArc:
        // The radius is scaled like a horizontal coordinate, which readBegin undoes with
        // denormalizeX, while the angles travel unscaled. The dash pattern follows the arc flags
        // here, not the colour as in the other shapes.
        out << qint32(m_width) << color << normalizeX(m_arcRadius) << m_arcStartAngle << m_arcEndAngle
            << quint8(m_arcDirection) << quint8(m_arcVisible) << quint8(m_radiiVisible);
        writeDash(out);
        out << fill;
        break;
    case ItemTypePressureLine:
        out << start.pressure() << qint32(m_width) << color;
        if (!m_bezierParam.isEmpty())
            out << m_bezierParam;
        break;
    case ItemTypeText:
        // Nothing maps the value back on reading: a text of size 48 arrives as 36, and sizes other
        // than 48 arrive unchanged.
        out << qint32(m_width == kLargestTextSize ? kTextSizeOnWire : m_width) << color;
        break;
    case ItemTypePixmap:
        m_media.writePicture(out, *this);
        break;
    case ItemTypeAudio:
    case ItemTypeVideo:
        m_media.writeMedia(out, *this);
        break;
    default:
        break;
    }
}

void CommandDraw::writeMove(QDataStream &out) const
{
    // The item id is left out, so a receiver that has not merged this move must find the item
    // through the command id, as doCommand does.
    out << m_itemType;
    if (isPointType(m_itemType)) {
        // Ten pressure line points take 4 + 10 × 24 = 244 bytes from here on, ten points of
        // another type 4 + 10 × 16 = 164. The reader picks the entry size by the item type, so
        // both sides must agree on which types carry pressure.
        out << quint32(m_points.size());
        for (const VyoXTabletPoint &point : m_points) {
            out << normalizeX(point.x()) << normalizeY(point.y());
            if (m_itemType == ItemTypePressureLine)
                out << point.pressure();
        }
        return;
    }
    switch (m_itemType) {
    case ItemTypeText:
        out << m_text;
        break;
    case ItemTypePixmap:
        m_media.writeUpdate(out);
        break;
    case ItemTypeCircleArc:
        out << m_arcEndAngle << quint8(m_arcDirection);
        break;
    default:
        break;
    }
}

void CommandDraw::decode(QDataStream &in)
{
    CommandBase::decode(in);
    // In these cases the drawing fields keep the values they had before the call.
    if (in.status() != QDataStream::Ok || getFormatVersion() > kFormatVersion || getStage() == 2)
        return;
    if (getStage() == 0)
        readBegin(in);
    else if (getStage() == 1)
        readMove(in);
}

void CommandDraw::readDash(QDataStream &in)
{
    quint8 count = 0;
    in >> count;
    // An entry is a single byte, hence the size 1. The old pattern is dropped only after the count
    // has passed this test.
    if (!countFits(in, count, 1))
        return;
    m_dashPattern.clear();
    for (int index = 0; index < count; ++index) {
        quint8 value = 0;
        in >> value;
        m_dashPattern.append(value);
    }
}

void CommandDraw::readSmoothing(QDataStream &in, bool pressure)
{
    // No bytes left means that the sender had no parameters to write. The stroke then gets
    // defaults built from its own width, as does a plain stroke whatever follows in the stream.
    if (bytesLeft(in) == 0 || isPlainStroke()) {
        m_bezierParam = BezierStrokeParam::fromBezierConfig(createBezierConfig(m_width, false, 0));
        if (pressure)
            m_bezierParam = BezierStrokeParam::fromBezierConfig(createBezierConfig(m_width, true, 0));
        m_bezierParam.setPenWidth(m_width);
        return;
    }
    in >> m_bezierParam;
    requireFinite(in, {m_bezierParam.tipFirstHalfScale, m_bezierParam.secondHalfSacle,
                       m_bezierParam.minPenWidthScale, m_bezierParam.maxPenWidthScale, m_bezierParam.pressureWeight,
                       m_bezierParam.speedWeight, m_bezierParam.firstPointScale, m_bezierParam.speedMaxDistance,
                       m_bezierParam.changeScaleRange, m_bezierParam.changeScaleLimit});
    if (m_bezierParam.isEmpty()) {
        m_bezierParam = BezierStrokeParam::fromBezierConfig(createBezierConfig(m_width, true, 0));
        m_bezierParam.setPenWidth(m_width);
    }
}

void CommandDraw::readBegin(QDataStream &in)
{
    double x = 0.0;
    double y = 0.0;
    qint32 zValue = 0;
    in >> m_itemType >> m_itemRecordVersion >> m_itemId >> zValue >> x >> y >> m_scaleX >> m_scaleY >> m_rotation
        >> m_lockState;
    requireFinite(in, {m_scaleX, m_scaleY, m_rotation});
    if (in.status() != QDataStream::Ok)
        return;
    m_zValue = zValue;
    // Coordinates travel normalized and are turned back into board units here. The time of a point
    // is not sent, so a decoded one carries 0 where initFull would put nowMs().
    VyoXTabletPoint start(QPointF(denormalizeX(x), denormalizeY(y)), 0, QPointF());
    qint32 width = 0;
    quint32 color = 0;
    quint32 fill = 0;
    switch (m_itemType) {
    case ItemTypeTraceLine:
        in >> width >> color;
        // The stroke types store their width here and not after the switch, because readSmoothing
        // builds its defaults from m_width.
        m_width = width;
        readDash(in);
        readSmoothing(in, false);
        break;
    case ItemTypePressureLine: {
        double pressure = 1.0;
        in >> pressure >> width >> color;
        requireFinite(in, {pressure});
        start.setPressure(pressure);
        m_width = width;
        readSmoothing(in, true);
        break;
    }
    case ItemTypeSimpleLine:
    case ItemTypeMarkpen:
    case ItemTypeChalk:
        in >> width >> color;
        readDash(in);
        break;
    case ItemTypeRectangle:
    case ItemTypeTriangle:
    case ItemTypeTaskGood:
        in >> width >> color;
        readDash(in);
        in >> fill;
        break;
    case ItemTypeCircle:
    case ItemTypeEllipse:
        in >> width >> color;
        readDash(in);
        in >> fill >> m_controlFlag;
        break;
    case ItemTypePolyline: {
        quint8 polyline = 1;
        in >> width >> color;
        readDash(in);
        in >> fill >> polyline;
        m_polylineFlag = polyline != 0;
        break;
    }
    case ItemTypeText:
        in >> width >> color;
        break;
    case ItemTypeCircleArc: {
        double radius = 0.0;
        quint8 direction = 0;
        quint8 arcVisible = 0;
        quint8 radiiVisible = 0;
        in >> width >> color >> radius >> m_arcStartAngle >> m_arcEndAngle >> direction >> arcVisible >> radiiVisible;
        requireFinite(in, {radius, m_arcStartAngle, m_arcEndAngle});
        m_arcRadius = denormalizeX(radius);
        m_arcDirection = direction != 0;
        m_arcVisible = arcVisible != 0;
        m_radiiVisible = radiiVisible != 0;
        readDash(in);
        in >> fill;
        break;
    }
    case ItemTypePixmap:
        m_media.readPicture(in, *this);
        break;
    case ItemTypeAudio:
    case ItemTypeVideo:
        m_media.readMedia(in, *this);
        break;
    case kItemTypeLegacyPressure: {
        double pressure = 1.0;
        // Read only to step over its eight bytes and reach the width and colour; the value is not
        // stored.
        double second = 0.0;
        in >> pressure >> second >> width >> color;
        requireFinite(in, {pressure, second});
        start.setPressure(pressure);
        m_width = width;
        // The general width limit below goes by isPointType, which does not list this type, so the
        // same rule is applied here.
        if (m_width > kMaxStrokeWidth || m_width <= 0)
            m_width = 1;
        break;
    }
    default:
        break;
    }
    // A body that ends early leaves the command without its colours and without a start point,
    // though fields read before the break may already be set.
    if (in.status() != QDataStream::Ok)
        return;
    // The three types excluded here have set m_width in their own case. For a type whose body has
    // no width, such as a picture, width is still 0 and that is what gets stored.
    if (m_itemType != ItemTypeTraceLine && m_itemType != ItemTypePressureLine && m_itemType != kItemTypeLegacyPressure)
        m_width = width;
    // A width out of range is replaced by 1, not moved to the nearest limit: 0, -3 and
    // kMaxStrokeWidth + 1 all become 1.
    if (isBoundedWidthType(m_itemType) && (m_width > kMaxStrokeWidth || m_width <= 0))
        m_width = 1;
    m_color = RgbaColor::fromPacked(color);
    m_fillColor = RgbaColor::fromPacked(fill);
    m_points.append(start);
}

void CommandDraw::readMove(QDataStream &in)
{
    in >> m_itemType;
    if (in.status() != QDataStream::Ok)
        return;
    if (isPointType(m_itemType)) {
        quint32 count = 0;
        in >> count;
        // A longer list is not read; the command stays, without points.
        if (count > kMaxWirePoints)
            return;
        const bool pressure = m_itemType == ItemTypePressureLine;
        // Checked before the reserve, which would otherwise allocate memory for whatever count the
        // stream claims, up to kMaxWirePoints. Ten pressure points are checked as 10 × 24 bytes.
        if (!countFits(in, count, pressure ? kPressurePointBytes : kPointBytes))
            return;
        m_points.reserve(m_points.size() + int(count));
        for (quint32 index = 0; index < count; ++index) {
            double x = 0.0;
            double y = 0.0;
            in >> x >> y;
            VyoXTabletPoint point(QPointF(denormalizeX(x), denormalizeY(y)), 0, QPointF());
            if (pressure) {
                double value = 1.0;
                in >> value;
                point.setPressure(value);
            }
            m_points.append(point);
        }
        return;
    }
    switch (m_itemType) {
    case ItemTypeText:
        readByteArray(in, m_text);
        break;
    case ItemTypePixmap:
        m_media.readUpdate(in);
        break;
    case ItemTypeCircleArc: {
        quint8 direction = 0;
        in >> m_arcEndAngle >> direction;
        requireFinite(in, {m_arcEndAngle});
        m_arcDirection = direction != 0;
        break;
    }
    default:
        break;
    }
}

// ---- merging, undo ----

bool CommandDraw::canMergeWith(const std::shared_ptr<CommandBase> &next) const
{
    const auto draw = std::dynamic_pointer_cast<CommandDraw>(next);
    if (!draw || draw->getCommandType() != CommandTypeDraw)
        return false;
    // A null id counts as a match because a decoded move or end brings no item id of its own. Two
    // ids that are both set must be equal, which keeps gestures on different items apart.
    return m_itemId.isNull() || draw->m_itemId.isNull() || m_itemId == draw->m_itemId;
}

void CommandDraw::mergeFrom(const std::shared_ptr<CommandBase> &next)
{
    const auto draw = std::dynamic_pointer_cast<CommandDraw>(next);
    // Merging a command into itself would append its own points a second time.
    if (!draw || draw.get() == this)
        return;
    m_unconfirmed = draw->m_unconfirmed;
    if (isPointType(m_itemType)) {
        m_points += draw->m_points;
    } else if (m_itemType == ItemTypeText) {
        // A text command keeps its stage.
        if (draw->getStage() == 1)
            m_text = draw->m_text;
        return;
    } else if (m_itemType == ItemTypeCircleArc) {
        if (draw->getStage() == 1) {
            m_arcEndAngle = draw->m_arcEndAngle;
            m_arcDirection = draw->m_arcDirection;
        }
    } else if (m_itemType == ItemTypePixmap) {
        if (getStage() == 0)
            m_media.takeUpdate(draw->m_media);
    }
    // A begin with 1 point that takes in a move with 5 becomes a stage 1 command with 6 points. If
    // it has not run yet, createItemData builds the item from all six in one go.
    setStage(draw->getStage());
}

// The lookup needs the controller that doCommand stores, so a command that has not run yet finds
// nothing here and canExecute answers false.
BaseItemData *CommandDraw::itemOrLookup() const
{
    if (m_item)
        return m_item.data();
    return m_controller ? m_controller->getItemData(m_itemId).data() : nullptr;
}

bool CommandDraw::canExecute() const
{
    const BaseItemData *item = itemOrLookup();
    return item && !item->isLocked();
}

std::shared_ptr<CommandBase> CommandDraw::createRedoUndoCommand(bool undo)
{
    CommandBase::createRedoUndoCommand(undo);
    // The item is kept because redo puts this same object back and does not draw it anew. Undo
    // needs only its id; with no item there is nothing to batch, and the caller gets an empty
    // pointer.
    m_item = itemOrLookup();
    if (!m_item)
        return {};
    auto batch = std::make_shared<CommandBatchData>();
    if (undo)
        batch->setBatch({m_item->getId()}, {});
    else
        batch->setBatch({}, {m_item});
    return batch;
}

void CommandDraw::markDirty()
{
    CommandBase::markDirty();
    // Before the first run there is no item to mark. The mark then stays on the command, and
    // doCommand passes it on when the item is there.
    if (m_item)
        m_item->markDirty();
}

// ---- running ----

void CommandDraw::doCommand(QPointer<BoardControl> controller, bool remote)
{
    if (!controller)
        return;
    // Later stages of a gesture name only its command: its item is found by
    // it until the end, the last stage that asks, so a finished gesture
    // leaves nothing behind.
    if (m_itemId.isNull())
        m_itemId = controller->mapItemId(getId());
    const bool running = getStage() == CommandStageBegin || getStage() == CommandStageMove;
    if (!running)
        controller->removeIdMapping(getId());
    else if (!m_itemId.isNull())
        controller->addIdMapping(getId(), m_itemId);
    // An unconfirmed gesture ends without finishing its item.
    if (m_unconfirmed && getStage() == CommandStageEnd)
        return;
    m_controller = controller;
    const bool smallBatch = controller->isSmallBatch();
    const BoardViewFace *view = controller->getViewFace();
    if (view && !view->isSupportDistancePressLine())
        m_bezierParam.clear();

    if (!m_item) {
        bool fresh = false;
        BaseItemData *item = createItemData(controller, &fresh);
        if (!item)
            return;
        if (isDirty())
            item->markDirty();
        // A fresh item the board refuses (a null id, no board) has no owner.
        if (!controller->addItemData(item) && fresh) {
            delete item;
            return;
        }
        m_item = item;
        controller->addDirtyRect(item->getBoundingRect());
        showOwnerMarker(smallBatch, remote);
        // The item has taken over the points by now. Clearing them must wait until after
        // showOwnerMarker, which reads the last one, and it keeps the next stage from adding the
        // same points twice.
        if (m_itemType != ItemTypeText)
            m_points.clear();
        return;
    }
    // A batch replay does not update an existing item.
    if (hasBatchFlag())
        return;
    if (isDirty())
        m_item->markDirty();
    // A text that did not change shows no owner marker.
    const auto *text = qobject_cast<ItemDataText *>(m_item.data());
    // Compared before applyToItem sets the new text; afterwards the new text would be compared
    // with itself and the marker would be held back on real changes too.
    const bool unchangedText = text && text->getPlainText() == QString::fromUtf8(m_text);
    applyToItem(controller, m_item);
    if (!m_item)
        return;
    controller->addDirtyRect(m_item->getBoundingRect());
    showOwnerMarker(smallBatch, remote && !unchangedText);
    m_item->clearBoundingRect();
    m_points.clear();
    if (getStage() != CommandStageEnd && !controller->isSkippedItemId(m_itemId))
        controller->setContextChanged(getOption() != 0);
}

void CommandDraw::showOwnerMarker(bool smallBatch, bool remote)
{
    // The marker is for commands of other participants, in small batches only, and a zero option
    // turns it off as well.
    if (!smallBatch || !remote || !m_item || getOption() == 0 || !m_controller)
        return;
    BoardViewFace *view = m_controller->getViewFace();
    if (!view)
        return;
    // Texts and pictures show the marker at the bottom right corner of the item, the other types
    // beside the last point. The offset is added in view coordinates, so a last point at (100, 50)
    // in the view puts it at (122, 72).
    const bool boxed = m_itemType == ItemTypeText || m_itemType == ItemTypePixmap;
    if (!boxed && m_points.isEmpty())
        return;
    const QPointF point = boxed ? m_item->boundingRect().bottomRight() : m_points.last().pos();
    const QPoint viewPoint = view->viewPointOf(point);
    view->showNickName(getId(), boxed ? viewPoint : viewPoint + kOwnerMarkerOffset);
    // Only the two freehand types also move the pen cursor, which is given the board point, not
    // the converted view point.
    if (m_itemType != ItemTypeTraceLine && m_itemType != ItemTypePressureLine)
        return;
    m_controller->updatePenCursor(getId(), point);
}

// ---- item creation ----

BaseItemData *CommandDraw::createItemData(QPointer<BoardControl> controller, bool *fresh)
{
    // The flag tells the caller whether the result was made here: doCommand may delete a refused
    // item only if it is fresh, never one that was already found on the board.
    if (fresh)
        *fresh = false;
    if (!controller)
        return nullptr;
    if (const QPointer<BaseItemData> existing = controller->getItemData(m_itemId)) {
        qInfo() << "blackboard joined up writing" << m_itemId.toString() << getId().toString();
        return existing.data();
    }
    BoardViewFace *view = controller->getViewFace();
    if (view && view->isSupportDistancePressLine()) {
        // Both widths must be in place before newItemData hands the parameters to the smoothed
        // stroke.
        m_bezierParam.setBoardWidth(view->getPageWidth());
        m_bezierParam.setPenWidth(m_width);
    }
    BaseItemData *item = newItemData(view, m_itemType, m_itemId, m_zValue, m_width, m_color.toQColor(), m_dashPattern);
    if (!item) {
        qInfo() << "blackboard creat itemData error" << m_itemType << m_itemId.toString() << getId().toString();
        return nullptr;
    }
    if (fresh)
        *fresh = true;
    if (!controller->isSkippedItemId(m_itemId))
        controller->setContextChanged(getOption() != 0);
    // This check stands outside the chain below because a polyline is also a line item and still
    // has to receive its points in the last branch.
    if (auto *polyline = qobject_cast<ItemDataPolyline *>(item))
        polyline->setShowLine(m_polylineFlag);
    if (auto *arc = qobject_cast<ItemDataCircleArc *>(item)) {
        if (!m_points.isEmpty())
            arc->setArc(m_points.first().pos(), m_arcRadius, m_arcStartAngle, m_arcEndAngle, m_arcDirection,
                        m_arcVisible, m_radiiVisible);
        // At stage 2 the whole gesture was merged before the first run, so the geometry is
        // finished here and does not wait for applyToItem.
        if (getStage() == 2)
            arc->updateGeometry();
    } else if (auto *text = qobject_cast<ItemDataText *>(item)) {
        if (!m_points.isEmpty()) {
            text->applyTextParam(m_points.first().pos());
            text->setText(ItemDataText::boundedUtf8(m_text));
        }
    } else if (auto *picture = qobject_cast<ItemDataPixmap *>(item)) {
        const QPointF topLeft = m_points.isEmpty() ? QPointF() : m_points.first().pos();
        m_media.placePicture(controller->getPixmapMngr(), picture, topLeft, m_itemId);
    } else if (auto *audio = qobject_cast<ItemDataAudio *>(item)) {
        if (!m_points.isEmpty())
            m_media.placeAudio(audio, m_points.first().pos());
    } else if (auto *video = qobject_cast<ItemDataVideo *>(item)) {
        if (!m_points.isEmpty())
            m_media.placeVideo(controller->getPixmapMngr(), video, m_points.first().pos(), m_itemId);
    } else if (auto *line = qobject_cast<ItemDataLine *>(item)) {
        // Works on a copy, since takeFirst shortens the list and doCommand still needs the last of
        // m_points for the owner marker.
        QVector<VyoXTabletPoint> points = m_points;
        line->setDrawMode(m_controlFlag);
        if (!points.isEmpty()) {
            line->startPoint(points.takeFirst());
            if (!points.isEmpty())
                line->addPoints(points);
        }
        if (getStage() == 2)
            line->updateGeometry();
    }
    return item;
}

BaseItemData *CommandDraw::newItemData(BoardViewFace *view, int itemType, const VyoXUuid &itemId, int zValue,
                                       int width, const QColor &color, const QVector<qreal> &dashPattern)
{
    const bool stroke = itemType == ItemTypeTraceLine || itemType == ItemTypePressureLine;
    BaseItemData *item = nullptr;
    // The smoothed item needs a freehand type, a view that supports it and a stroke not marked
    // plain. If one of these fails, DrawItemTable creates the item for the same type without the
    // smoothing parameters.
    if (stroke && view && view->isSupportDistancePressLine() && !isPlainStroke()) {
        auto *smoothed = new ItemDataDistancePressureLine(itemType, itemId, zValue, width, color, dashPattern);
        smoothed->setBezierParam(m_bezierParam);
        item = smoothed;
    } else if (itemType == ItemTypePixmap) {
        item = m_media.newPicture(itemType, itemId, zValue, width, color, dashPattern);
    } else {
        item = DrawItemTable::create(itemType, itemId, zValue, width, color, dashPattern);
    }
    if (!item)
        return nullptr;
    item->setZValue(zValue);
    item->setRotation(m_rotation);
    item->setFillColor(m_fillColor.packed());
    item->setElementStatus(m_lockState);
    // Attached last, when depth, rotation, fill and status are already set on the item.
    if (view)
        view->attachItemView(*item);
    return item;
}

void CommandDraw::applyToItem(QPointer<BoardControl> controller, QPointer<BaseItemData> item)
{
    Q_UNUSED(controller)
    if (auto *text = qobject_cast<ItemDataText *>(item.data())) {
        // The whole text is replaced, not extended, so applying the same update twice gives the
        // same result.
        text->setText(ItemDataText::boundedUtf8(m_text));
        if (getStage() == 2)
            text->updateGeometry();
        return;
    }
    if (auto *arc = qobject_cast<ItemDataCircleArc *>(item.data())) {
        if (getStage() == 1)
            arc->setSweep(m_arcEndAngle, m_arcDirection);
        else if (getStage() == 2)
            arc->updateGeometry();
        return;
    }
    auto *line = qobject_cast<ItemDataLine *>(item.data());
    // The test goes by the item's own type, not by the command's. Pictures, audio and video leave
    // here, so a later stage changes nothing on them in this method.
    if (!line || !isPointType(line->getItemType()))
        return;
    if (auto *polyline = qobject_cast<ItemDataPolyline *>(line); polyline && m_itemType == ItemTypePolyline)
        polyline->setShowLine(m_polylineFlag);
    if (getStage() == 1) {
        line->addPoints(m_points);
    } else if (getStage() == 2) {
        // An end stage can carry points taken over from merged moves, so they are added before the
        // geometry is finished.
        line->addPoints(m_points);
        line->updateGeometry();
    }
}

// The reference format belongs to DrawMediaBody; this and readPictureReference only forward to it
// and form a pair, one building a reference and the other taking it apart.
QByteArray CommandDraw::pictureReference(const QString &url, bool fullUrl)
{
    return DrawMediaBody::pictureReference(url, fullUrl);
}

void CommandDraw::readPictureReference(const QByteArray &reference, QString *url, bool *fullUrl)
{
    DrawMediaBody::readPictureReference(reference, url, fullUrl);
}

} // namespace VyoPainterBase
