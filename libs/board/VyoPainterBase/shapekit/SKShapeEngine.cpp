/*
 * Turns one request for a shape into an ordered run of board commands. takeShape settles the ids
 * and the shape object, then that object computes its figure and calls back into the engine. Those
 * calls must run beginShapeCommands, the strokes, finishShape: the first creates the info and
 * package commands, each stroke adds its ids to them, and the last sends both. The current shape
 * and the package id outlive a request, which lets later steps of an edit continue it.
 */
#include "SKShapeEngine.h"

#include "SKBaseShape.h"
#include "SKShapeInfoCommand.h"
#include "SKShapePackageCommand.h"

#include "VyoPainterBase/shapekit/SKBoardLink.h"

// The plain base shape gives the first takeShape an item id to compare with.
SKShapeEngine::SKShapeEngine(int engineId)
    : m_engineId(engineId)
    , m_shape(std::make_unique<SKBaseShape>())
{
}

// Defined here because the unique_ptr members need their complete types, which the header only
// declares.
SKShapeEngine::~SKShapeEngine() = default;

void SKShapeEngine::setContentSize(double width, double height)
{
    m_contentWidth = width;
    m_contentHeight = height;
}

void SKShapeEngine::setDrawStyle(int lineWidth, int lineStyle, const void *lineColor, const void *fillColor)
{
    m_style.lineWidth = lineWidth;
    m_style.lineStyle = lineStyle;
    static const unsigned char transparent[4] = {0, 0, 0, 0};
    m_style.lineColor.setData(lineColor ? lineColor : transparent, 4);
    m_style.fillColor.setData(fillColor ? fillColor : transparent, 4);
}

bool SKShapeEngine::takeShape(int shapeType, int zValue, int mode, const void *itemId, const void *packageId,
                              bool newPackage, double rotation, bool &reused)
{
    // An area below one square pixel counts as empty; returning this early leaves the mode, the
    // ids and the current shape as they were.
    if (m_contentWidth * m_contentHeight < 1) {
        onPrintLog(m_engineId, "error draw content size");
        return false;
    }
    m_mode = mode;
    std::unique_ptr<SKData> shapeId(itemId ? new SKData(itemId, kIdBytes) : newItemId(m_engineId));
    // Without a new package the id of the earlier request stays, so an edit's end goes out under
    // the id its begin took.
    if (newPackage) {
        if (packageId) {
            m_packageId.setData(packageId, kIdBytes);
        } else {
            const std::unique_ptr<SKData> fresh(newCommandId(m_engineId));
            m_packageId.setFrom(fresh.get());
        }
    }
    // The item id alone decides about reuse. A kept shape also keeps its class, so one id must
    // come with the same shapeType each time.
    reused = m_shape->itemId().equals(shapeId.get());
    if (!reused)
        m_shape = SKBaseShape::createForType(shapeType);
    m_shape->setTypeAndId(shapeType, shapeId.get());
    m_shape->setEngine(this);
    m_shape->setZValue(zValue);
    m_shape->setRotation(static_cast<float>(rotation));
    return true;
}

void SKShapeEngine::processShape(int shapeType, int zValue, int mode, const void *itemId, const void *packageId,
                                 double x, double y, double w, double h, std::vector<SKPoint> *points,
                                 int movedIndex, double rotation, const std::vector<const SKData *> *itemIds)
{
    bool reused = false;
    if (!takeShape(shapeType, zValue, mode, itemId, packageId, mode == ModeEditBegin || mode == ModeCreate,
                   rotation, reused))
        return;
    // build() reads the box from the shape, so a new shape needs it first. A reused shape without
    // points is neither rebuilt nor sent.
    if (!reused)
        m_shape->setGeometry(x, y, w, h);
    if (points)
        m_shape->buildWithPoints(x, y, w, h, points, movedIndex, static_cast<float>(rotation), itemIds);
    else if (!reused)
        m_shape->build();
}

void SKShapeEngine::rotateShape(int shapeType, int zValue, int mode, const void *itemId, const void *packageId,
                                double x, double y, double w, double h, std::vector<SKPoint> *points,
                                double previousRotation, double rotation, const std::vector<const SKData *> *itemIds)
{
    bool reused = false;
    if (!takeShape(shapeType, zValue, mode, itemId, packageId, mode == ModeEditBegin, rotation, reused))
        return;
    m_shape->rotate(x, y, w, h, points, 0, previousRotation, static_cast<float>(rotation), itemIds);
}

void SKShapeEngine::beginShapeCommands()
{
    // Both commands borrow the addresses of engine members and of the current shape's item id.
    // Once takeShape has replaced the shape they must be created anew before use.
    m_info = std::make_unique<SKShapeInfoCommand>(&m_infoId, &m_style, &m_shape->itemId(), m_shape->shapeType(),
                                                  m_shape->zValue());
    m_package = std::make_unique<SKShapePackageCommand>(&m_packageId, m_mode, &m_shape->itemId());
}

// A null, as an encoder returns on refusal, sends nothing. Callers pass temporaries that are freed
// when the statement ends, so the bytes are valid only during the call.
void SKShapeEngine::send(const SKData *bytes) const
{
    if (bytes)
        onNewCommandData(m_engineId, bytes->data(), bytes->length());
}

void SKShapeEngine::sendStroke(const std::vector<SKPoint> &points, int itemKind, const SKData *itemId)
{
    sendStrokeWithStyle(points, itemKind, itemId, m_style);
}

void SKShapeEngine::sendStrokeWithStyle(const std::vector<SKPoint> &points, int itemKind, const SKData *itemId,
                                        const SKDrawStyle &style)
{
    if (points.empty() || !m_info || !m_package)
        return;
    const std::unique_ptr<SKData> strokeId(newCommandId(m_engineId));
    // The info lists the stroke's item, the package its command id; a stroke missing from either
    // would not be part of the shape's description or package.
    m_info->addSubItemId(itemId);
    m_package->addCommandId(strokeId.get());
    // One stroke is three commands sharing strokeId, with stages 0, 1 and 2. The first point goes
    // out twice: alone in the begin command and again at the head of the full list.
    SKDrawCommand begin(itemKind, 0, strokeId.get(), &style);
    begin.setBatchFlag(1);
    begin.setZValue(m_shape->zValue());
    begin.setRotation(m_shape->rotation());
    send(std::unique_ptr<SKData>(begin.encodeBegin(itemId, points.front())).get());
    SKDrawCommand more(itemKind, 1, strokeId.get(), &style);
    more.setBatchFlag(1);
    send(std::unique_ptr<SKData>(more.encodePoints(points)).get());
    SKDrawCommand end(itemKind, 2, strokeId.get(), &style);
    end.setBatchFlag(1);
    send(std::unique_ptr<SKData>(end.encode()).get());
}

void SKShapeEngine::sendArcStroke(const SKPoint *centre, double radius, double startAngle, double endAngle,
                                  const std::uint8_t flags[3], const SKData *itemId)
{
    if (!centre || !m_info || !m_package)
        return;
    const std::unique_ptr<SKData> strokeId(newCommandId(m_engineId));
    m_info->addSubItemId(itemId);
    m_package->addCommandId(strokeId.get());
    // The begin command holds the whole arc, so no stage 1 command follows.
    SKDrawCommand begin(SKDrawCommand::KindCircleArc, 0, strokeId.get(), &m_style);
    begin.setBatchFlag(1);
    begin.setZValue(m_shape->zValue());
    send(std::unique_ptr<SKData>(begin.encodeArcBegin(itemId, *centre, radius, startAngle, endAngle, flags)).get());
    SKDrawCommand end(SKDrawCommand::KindCircleArc, 2, strokeId.get(), &m_style);
    end.setBatchFlag(1);
    send(std::unique_ptr<SKData>(end.encode()).get());
}

void SKShapeEngine::finishShape(const std::vector<SKPoint> *points)
{
    if (!m_info || !m_package)
        return;
    const std::unique_ptr<SKData> infoId(newCommandId(m_engineId));
    // m_info already points at m_infoId, so filling it here gives the info command its id before
    // it is encoded. The package must list that id before its own encoding, which puts it after
    // the strokes' ids.
    m_infoId.setFrom(infoId.get());
    m_info->setBox(m_shape->position(), m_shape->size(), m_shape->rotation());
    m_info->setPoints(points);
    m_package->addCommandId(&m_infoId);
    send(std::unique_ptr<SKData>(m_info->encodeFor(m_engineId)).get());
    send(std::unique_ptr<SKData>(m_package->encode()).get());
}
