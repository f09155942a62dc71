/*
 * Turns values read from a board file into the commands that rebuild an item. An item is drawn by
 * a begin command, usually one with its content, and a finish command, which share a command id
 * and an item id and stand in that order in the returned list. A shape adds a fourth command that
 * describes the recognised group. Only the picture path changes the object: it adds to a running
 * pixel total, so the order in which pictures come decides which ones still fit.
 */
#include "EdbCommandBuilder.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandShapeInfo.h"
#include "VyoPainterBase/command/CommandSkinImage.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/ItemDataPixmap.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"
#include "VyoPainterBase/model/utils/VYOEdbFileHeader.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QBuffer>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QImageReader>
#include <QJsonDocument>
#include <QTransform>

#include <cmath>

namespace VyoPainterBase {

namespace {

// The size a picture's header states; invalid when it states none.
QSize statedSize(const QByteArray &bytes)
{
    // QBuffer needs a non-const array; the copy shares its bytes with the original. The reader
    // opens the buffer itself and takes the size without decoding the pixels.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.size();
}

} // namespace

EdbCommandBuilder::EdbCommandBuilder(QPointer<BoardControl> controller, bool deferPictureStages)
    : m_controller(std::move(controller))
    , m_deferPictureStages(deferPictureStages)
{
    if (!m_controller)
        return;
    m_boardName = m_controller->boardName();
    const BoardViewFace *view = m_controller->getViewFace();
    m_supportsSmoothing = view && view->isSupportDistancePressLine();
}

bool EdbCommandBuilder::isStandardShape(int type)
{
    return type == ItemTypeRectangle || type == ItemTypeCircle || type == ItemTypeEllipse ||
           type == ItemTypeSimpleLine || type == ItemTypeTriangle;
}

// Turns the offset from the centre by the angle and adds the centre again. With y growing
// downwards a positive angle turns clockwise: (2, 1) about (1, 1) by 90 degrees has the offset (1,
// 0) and lands on (1, 2), below the centre.
QPointF EdbCommandBuilder::rotatePoint(const QPointF &point, const QPointF &centre, double degrees)
{
    const double t = degrees * 0.017453292519943295;
    const QPointF d = point - centre;
    return QPointF(centre.x() + d.x() * std::cos(t) - d.y() * std::sin(t),
                   centre.y() + d.x() * std::sin(t) + d.y() * std::cos(t));
}

std::shared_ptr<CommandBase> EdbCommandBuilder::makeCommand(int type, const VyoXUuid &commandId) const
{
    return CommandBase::createCommand(m_boardName, type, commandId);
}

std::shared_ptr<CommandBase> EdbCommandBuilder::createSkinCmd(const VYOEdbFileHeader &header,
                                                              const VyoXUuid &commandId) const
{
    // The cast is not checked at run time, here and in the builders below: the type given to
    // makeCommand must belong to the command class named in the cast.
    auto command = std::static_pointer_cast<CommandSkinImage>(makeCommand(CommandTypeSkinImage, commandId));
    qInfo() << "black board skin cmd width" << header.getSkinWidth() << "height" << header.getSkinHeight() << "rotate"
            << header.getSkinRotateAngle() << "skin josn"
            << QJsonDocument::fromJson(header.getSkinDescription()).toJson(QJsonDocument::Indented);
    command->setSkinInfo(header);
    return command;
}

// Splits the samples over the commands: of five samples the first goes into the begin command and
// the other four into the points command. A single sample still gives three commands, the second
// with an empty list.
EdbCommands EdbCommandBuilder::buildStrokeCommands(const VyoXUuid &itemId, const VyoXUuid &commandId, int type,
                                                   const QVector<VyoXTabletPoint> &samples, int z, int penWidth,
                                                   const RgbaColor &colour, const RgbaColor &fill,
                                                   const QVector<qreal> &dash, double rotation, quint32 lockFlags,
                                                   bool beginFlag) const
{
    if (samples.isEmpty())
        return {};
    auto begin = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    begin->initBegin(type, samples.first(), itemId, z, penWidth, colour.toQColor(), dash, beginFlag);
    begin->setFillColorValue(fill);
    // A polyline gets no angle here. buildSmoothStrokeCommands sets the angle for whatever type it
    // is given, but just on boards that support smoothing.
    if (type != ItemTypePolyline)
        begin->setRotation(rotation);
    begin->setLockState(lockFlags);
    auto points = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    points->initPoints(itemId, type, samples.mid(1));
    auto finish = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    finish->initEnd(itemId, type, QString());
    return {begin, points, finish};
}

EdbCommands EdbCommandBuilder::buildSmoothStrokeCommands(const VyoXUuid &itemId, const VyoXUuid &commandId, int type,
                                                         const QVector<VyoXTabletPoint> &samples, int z, int penWidth,
                                                         const RgbaColor &colour, const QVector<qreal> &dash,
                                                         const BezierStrokeParam &smoothing, double rotation,
                                                         quint32 lockFlags) const
{
    EdbCommands built = buildStrokeCommands(itemId, commandId, type, samples, z, penWidth, colour, RgbaColor(), dash,
                                            rotation, lockFlags, true);
    if (!m_supportsSmoothing || built.isEmpty())
        return built;
    auto begin = std::static_pointer_cast<CommandDraw>(built.first());
    begin->setRotation(rotation);
    begin->setBezierParam(smoothing.toBezierConfig());
    return built;
}

// Works out an outline and key points from the samples' bounding box, then makes the drawing and
// its description. Rectangles, lines and triangles are drawn as polylines whose points are already
// turned; circles and ellipses keep their own type and are given by two opposite corners of the
// unturned box.
EdbCommands EdbCommandBuilder::buildShapeCommands(const VyoXUuid &itemId, int type,
                                                  const QVector<VyoXTabletPoint> &samples, int z, int penWidth,
                                                  const RgbaColor &colour, const RgbaColor &fill,
                                                  const QVector<qreal> &dash, double rotation,
                                                  quint32 lockFlags) const
{
    // A line reads its first two samples, so one is not enough. The controller is needed for the
    // ids created further down.
    if (samples.isEmpty() || (type == ItemTypeSimpleLine && samples.size() < 2) || !m_controller)
        return {};
    QPolygonF points;
    for (const VyoXTabletPoint &sample : samples)
        points << sample.pos();
    const QRectF bounds = points.boundingRect();
    const QPointF centre = bounds.center();
    QPolygonF outline;
    QVector<ContourPoint> keys;
    quint16 shapeType = 0;
    int drawnType = ItemTypePolyline;
    QPointF position;
    QSizeF size;
    // Takes the outline's first count points as key points, measured from the top left corner of
    // the outline's box, so the outline must be complete before the call. A line from (10, 20) to
    // (30, 50) gives (0, 0) and (20, 30).
    auto relativeVertices = [&](int count) {
        const QPointF origin = outline.boundingRect().topLeft();
        for (int index = 0; index < count; ++index)
            keys.append(ContourPoint(1, float(outline.at(index).x() - origin.x()),
                                     float(outline.at(index).y() - origin.y()), index));
    };
    switch (type) {
    case ItemTypeRectangle: {
        // QTransform applies the last added step first: the centre moves to the origin, the turn
        // happens there, then the centre moves back. Without the two moves the rectangle would
        // swing around the board's origin.
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(rotation);
        turn.translate(-centre.x(), -centre.y());
        outline << turn.map(bounds.topLeft()) << turn.map(bounds.topRight()) << turn.map(bounds.bottomRight())
                << turn.map(bounds.bottomLeft()) << turn.map(bounds.topLeft());
        shapeType = 2307;
        relativeVertices(4);
        break;
    }
    case ItemTypeCircle:
        outline << bounds.topLeft() << bounds.bottomRight();
        shapeType = 2315;
        drawnType = ItemTypeCircle;
        // For a box of 40 by 40 these are the centre (20, 20), the corner (0, 0) and the middle of
        // the right side (40, 20).
        keys << ContourPoint(0, float(bounds.width() / 2), float(bounds.height() / 2), 0) << ContourPoint(0, 0, 0, 1)
             << ContourPoint(1, float(bounds.width()), float(bounds.height() / 2), 2);
        break;
    case ItemTypeEllipse: {
        outline << bounds.topLeft() << bounds.bottomRight();
        shapeType = 2317;
        drawnType = ItemTypeEllipse;
        // The turned box corners a, b and c give the middles of the turned top and right sides,
        // measured from the unturned box's corner. A box of 40 by 20 at (0, 0), turned by 90
        // degrees, has its top middle at (30, 10) and its right middle at (20, 30), around the
        // centre (20, 10).
        const double h = bounds.width() / 2;
        const double v = bounds.height() / 2;
        const QPointF a = rotatePoint(QPointF(centre.x() - h, centre.y() - v), centre, rotation);
        const QPointF b = rotatePoint(QPointF(centre.x() + h, centre.y() - v), centre, rotation);
        const QPointF c = rotatePoint(QPointF(centre.x() + h, centre.y() + v), centre, rotation);
        const QPointF origin(centre.x() - h, centre.y() - v);
        const QPointF top = (a + b) / 2 - origin;
        const QPointF right = (b + c) / 2 - origin;
        keys << ContourPoint(0, float(centre.x() - origin.x()), float(centre.y() - origin.y()), 0)
             << ContourPoint(1, float(top.x()), float(top.y()), 1)
             << ContourPoint(1, float(right.x()), float(right.y()), 2);
        position = origin;
        break;
    }
    case ItemTypeSimpleLine:
        outline << rotatePoint(points.at(0), centre, rotation) << rotatePoint(points.at(1), centre, rotation);
        shapeType = 2201;
        relativeVertices(2);
        break;
    default: {   // triangle
        // Three samples make four outline points, as the first is repeated to close the figure;
        // three of them become vertex keys, followed by the centre of the turned outline's box.
        for (const QPointF &point : qAsConst(points))
            outline << rotatePoint(point, centre, rotation);
        outline << outline.first();
        shapeType = 2300;
        relativeVertices(outline.size() - 1);
        const QRectF around = outline.boundingRect();
        keys << ContourPoint(0, float(around.width() / 2), float(around.height() / 2), outline.size());
        break;
    }
    }
    // The described size is that of the turned outline: a rectangle of 40 by 20 turned by 90
    // degrees is described as 20 by 40. An ellipse's outline is unturned, so its size does not
    // change with the angle.
    const QRectF around = outline.boundingRect();
    if (type != ItemTypeEllipse)
        position = around.topLeft();
    size = around.size();

    const int now = int(QDateTime::currentMSecsSinceEpoch());
    QVector<VyoXTabletPoint> drawn;
    for (const QPointF &point : qAsConst(outline))
        drawn.append(VyoXTabletPoint(point, now, QPointF()));
    const VyoXUuid drawId = m_controller->createCommandId();
    auto begin = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, drawId));
    begin->initBegin(drawnType, drawn.first(), itemId, z, penWidth, colour.toQColor(), dash, true);
    // Only the ellipse still needs the angle: the polyline points are turned already, and a circle
    // looks the same at any angle.
    if (type == ItemTypeEllipse)
        begin->setRotation(rotation);
    begin->setLockState(lockFlags);
    begin->setFillColorValue(fill);
    auto rest = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, drawId));
    rest->initPoints(itemId, drawnType, drawn.mid(1));
    auto finish = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, drawId));
    finish->initEnd(itemId, drawnType, QString());

    ShapeInfoParam info;
    // The group is an item of its own beside the drawn one; memberIds below ties the drawing to
    // it.
    info.groupId = m_controller->createItemId();
    info.shapeType = shapeType;
    info.zValue = z;
    info.offsetX = float(position.x());
    info.offsetY = float(position.y());
    info.width = float(size.width());
    info.height = float(size.height());
    info.lineWidth = quint8(penWidth);
    info.shapeFlag = dash.isEmpty() ? 0 : 1;
    info.lineColor = colour;
    info.fillColor = fill;
    info.rotationAngle = float(rotation);
    info.keyPoints = keys;
    info.memberIds = {itemId};
    auto shape =
        std::static_pointer_cast<CommandShapeInfo>(makeCommand(CommandTypeShapeInfo, m_controller->createCommandId()));
    shape->setShapeInfo(info);
    // The description comes last because it names the item that the three commands before it draw.
    return {begin, rest, finish, shape};
}

EdbCommands EdbCommandBuilder::buildTextCommands(const VyoXUuid &itemId, const VyoXUuid &commandId,
                                                 const QPointF &position, int z, int fontSize, const RgbaColor &colour,
                                                 const QString &text, double rotation, quint32 lockFlags) const
{
    const int now = int(QDateTime::currentMSecsSinceEpoch());
    auto begin = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    begin->initBegin(ItemTypeText, VyoXTabletPoint(position, now, QPointF()), itemId, z, fontSize,
                     colour.toQColor(), {}, true);
    begin->setRotation(rotation);
    begin->setLockState(lockFlags);
    auto content = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    content->initText(itemId, text);
    auto finish = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    finish->initEnd(itemId, ItemTypeText, QString());
    return {begin, content, finish};
}

EdbCommands EdbCommandBuilder::buildMediaCommands(const VyoXUuid &itemId, const VyoXUuid &commandId, int type,
                                                  const QPointF &position, int z, const QPointF &size, quint32 value,
                                                  const QByteArray &data, quint8 first, quint8 second,
                                                  const QByteArray &source) const
{
    auto begin = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    // Position, size and data all go into this one command, so no content command follows.
    // Rotation and lock flags are not passed on.
    begin->initFull(type, position, itemId, z, size.x(), size.y(), value, data, first, second, source);
    auto finish = std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, commandId));
    finish->initEnd(itemId, type, QString());
    return {begin, finish};
}

bool EdbCommandBuilder::admitPictureBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    const QSize size = statedSize(bytes);
    if (!size.isValid() || size.isEmpty()) {
        qInfo() << "edb picture refused: its header states no size";
        return false;
    }
    if (!VyoPixmapHelper::isWithinPixelBound(size))
        return false;
    // Multiplied in 64 bits: 50000 by 50000 is 2500000000 pixels, more than a 32-bit int holds.
    const qint64 pixels = qint64(size.width()) * size.height();
    const qint64 bound = VyoDrawingDefaults::instance().maxFilePicturePixels();
    // A refusal leaves the total as it was, so a smaller picture can still fit later: with a bound
    // of 100 and 60 used, 50 is refused and a following 40 accepted.
    if (m_picturePixels + pixels > bound) {
        qWarning() << "edb picture of" << size << "refused: the file's pictures would pass" << bound << "pixels";
        return false;
    }
    m_picturePixels += pixels;
    return true;
}

bool EdbCommandBuilder::buildPictureCommands(const EdbPictureRecord &picture, EdbCommands &commands,
                                             QMap<VyoXUuid, VyoXUuid> &pendingPictures, EdbPictures &pictures)
{
    const VyoXTabletPoint start(picture.position, int(QDateTime::currentMSecsSinceEpoch()), QPointF());
    auto draw = [&] { return std::static_pointer_cast<CommandDraw>(makeCommand(CommandTypeDraw, picture.commandId)); };
    if (picture.kind == ItemDataPixmap::PixmapKindStamp) {
        // The code is the first two bytes, high byte first, and its low byte is passed on: 01 02
        // reads as 258 and gives 2. Data shorter than two bytes leaves the code 0. Stamps count
        // against no budget and enter neither map.
        qint16 code = 0;
        QDataStream codeIn(picture.data);
        codeIn.setByteOrder(QDataStream::BigEndian);
        codeIn >> code;
        auto begin = draw();
        begin->initPixmap(start, picture.itemId, picture.z, quint8(code & 0xFF),
                          QSize(int(picture.size.x()), int(picture.size.y())));
        begin->setLockState(picture.lockFlags);
        begin->setRotation(picture.rotation);
        auto finish = draw();
        finish->initEnd(picture.itemId, ItemTypePixmap, QString());
        commands << begin << finish;
        return true;
    }
    UtilsPixmapMngr *manager = m_controller ? m_controller->getPixmapMngr() : nullptr;
    const bool cloud = picture.kind == ItemDataPixmap::PixmapKindCloudSaved;
    // Without a pixmap manager, or for another kind, nothing is built, yet the result is true:
    // false is kept for a refused picture.
    if (!manager || (picture.kind != ItemDataPixmap::PixmapKindEmbedded && !cloud))
        return true;
    // A cloud picture decodes only its preview here.
    if (!admitPictureBytes(picture.original) || (!cloud && !admitPictureBytes(picture.data)))
        return false;
    // The manager is asked for a helper only after the budget has admitted the picture.
    VyoPixmapHelper *helper = manager->getPixmapHelper(picture.itemId);
    if (cloud) {
        QString url;
        bool fullUrl = false;
        // A cloud picture's data is a reference to the picture, not its bytes; the preview is in
        // original.
        CommandDraw::readPictureReference(picture.data, &url, &fullUrl);
        manager->setPixmapSource(helper, url, fullUrl);
        manager->setOriginData(helper, picture.original);
    } else {
        if (!picture.original.isEmpty())
            manager->setOriginData(helper, picture.original);
        manager->setPixmapData(helper, picture.data);
    }
    pictures.insert(picture.itemId, helper);
    auto begin = draw();
    begin->initPixmapBegin(start, picture.itemId, picture.z, picture.size.x(), picture.size.y(), picture.kind,
                           picture.data, picture.original);
    begin->setRotation(picture.rotation);
    begin->setLockState(picture.lockFlags);
    commands.append(begin);
    // With deferral a local picture's commands stop at the begin command. The command id and item
    // id put into pendingPictures are what the content and finish commands need to be added later
    // under the same command.
    if (cloud || !m_deferPictureStages) {
        auto content = draw();
        content->initPixmapContent(picture.itemId, helper);
        content->setRotation(picture.rotation);
        content->setLockState(picture.lockFlags);
        auto finish = draw();
        finish->initEnd(picture.itemId, ItemTypePixmap, QString());
        commands << content << finish;
    }
    pendingPictures.insert(picture.commandId, picture.itemId);
    return true;
}

} // namespace VyoPainterBase
