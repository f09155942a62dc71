/*
 * Builds a list of named, encoded board commands from fixed ids and values, and a table of where
 * count and length fields sit in some of them. seeds makes the draw commands through the helpers
 * or by hand, then the other command kinds, and stores the bytes each encodes to. Calls to
 * encodeScaled all use 1280 by 720. countFields refers to seeds by name and byte offset, so a
 * change to a seed's name, values or item order can break the table.
 */
#include "BoardCommandSeeds.h"

#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandChangeColor.h"
#include "VyoPainterBase/command/CommandChangeFillColor.h"
#include "VyoPainterBase/command/CommandChangeLockOrUnlock.h"
#include "VyoPainterBase/command/CommandChangePage.h"
#include "VyoPainterBase/command/CommandChangeRotate.h"
#include "VyoPainterBase/command/CommandChangeSize.h"
#include "VyoPainterBase/command/CommandChangeText.h"
#include "VyoPainterBase/command/CommandChangeWidth.h"
#include "VyoPainterBase/command/CommandChangeZValue.h"
#include "VyoPainterBase/command/CommandDelete.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandEraser.h"
#include "VyoPainterBase/command/CommandFileInfo.h"
#include "VyoPainterBase/command/CommandPackage.h"
#include "VyoPainterBase/command/CommandReplaceItem.h"
#include "VyoPainterBase/command/CommandSeek.h"
#include "VyoPainterBase/command/CommandShapeInfo.h"
#include "VyoPainterBase/command/CommandShapePackage.h"
#include "VyoPainterBase/command/CommandSkinImage.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/utils/VYOEdbFileHeader.h"

#include <QDataStream>

#include <initializer_list>

namespace BoardCommandSeeds {

namespace Vpb = VyoPainterBase;

namespace {

// Fixed rather than generated, so the seeds do not vary with their ids. draw gives this id to its
// commands, and the package, seek and shape package seeds refer back to it.
const Vpb::VyoXUuid kSeedCommand(3, 1, 2, 40);
const Vpb::VyoXUuid kSeedItem(3, 0, 0, 41);

Vpb::VyoXTabletPoint at(double x, double y)
{
    Vpb::VyoXTabletPoint sample(QPointF(x, y), 0, QPointF());
    sample.setPressure(0.5);
    return sample;
}

std::shared_ptr<Vpb::CommandDraw> draw()
{
    return std::make_shared<Vpb::CommandDraw>(kSeedCommand);
}

// Sets fill colour, arc geometry and modifiers whatever the item type, so one helper serves the
// whole type list; an empty dash list makes the solid pen seed.
QByteArray begin(int itemType, const QVector<qreal> &dashes = {8, 4})
{
    auto command = draw();
    command->initBegin(itemType, at(120, 340), kSeedItem, 3, 6, QColor(10, 20, 30, 200), dashes, true);
    command->setFillColorValue(QColor(1, 2, 3, 4));
    command->setArcGeometry(50, 0.5, 2.0, true, true, false);
    command->setKeyboardModifiers(Qt::ControlModifier);
    return command->encodeScaled(1280, 720);
}

QByteArray move(int itemType)
{
    auto command = draw();
    command->initPoints(kSeedItem, itemType, {at(130, 345), at(150, 350), at(170, 360)});
    return command->encodeScaled(1280, 720);
}

} // namespace

QList<Seed> seeds()
{
    QList<Seed> made;
    // The element type is spelled out because enumerators mixed with the plain 21 would leave the
    // braced list without one deducible type.
    for (int type : std::initializer_list<int>{Vpb::ItemTypeTraceLine, Vpb::ItemTypeRectangle, Vpb::ItemTypeCircle, Vpb::ItemTypeText,
                     Vpb::ItemTypeEllipse, Vpb::ItemTypeSimpleLine, Vpb::ItemTypeTriangle, Vpb::ItemTypePressureLine,
                     Vpb::ItemTypePolyline, Vpb::ItemTypeMarkpen, Vpb::ItemTypeCircleArc, Vpb::ItemTypeChalk,
                     Vpb::ItemTypeTaskGood, 21})
        made.append({QStringLiteral("begin %1").arg(type), begin(type)});
    made.append({QStringLiteral("solid pen begin"), begin(Vpb::ItemTypeTraceLine, {})});

    auto smoothed = draw();
    smoothed->initBegin(Vpb::ItemTypeTraceLine, at(5, 5), kSeedItem, 1, 4, Qt::red, {}, true);
    smoothed->setBezierParam(Vpb::createBezierConfig(4, true, 0));
    made.append({QStringLiteral("pen begin with smoothing"), smoothed->encodeScaled(1280, 720)});

    // The name carries the numeric item type, and countFields asks for move 0 and move 10, so
    // renumbering the enumerators could leave those entries without a seed.
    for (int type : std::initializer_list<int>{Vpb::ItemTypeTraceLine, Vpb::ItemTypePressureLine, Vpb::ItemTypeRectangle,
                                               Vpb::ItemTypePolyline})
        made.append({QStringLiteral("move %1").arg(type), move(type)});

    auto text = draw();
    text->initText(kSeedItem, QStringLiteral("board text"));
    made.append({QStringLiteral("text move"), text->encodeScaled(1280, 720)});

    // No points here: the arc's geometry is set directly on the command, with other values than in
    // begin.
    auto arc = draw();
    arc->initPoints(kSeedItem, Vpb::ItemTypeCircleArc, {});
    arc->setArcGeometry(40, 0, 3.0, false, true, true);
    made.append({QStringLiteral("arc move"), arc->encodeScaled(1280, 720)});

    auto picture = draw();
    picture->initPixmap(at(50, 60), kSeedItem, 2, 200, QSize(64, 48));
    made.append({QStringLiteral("code picture begin"), picture->encodeScaled(1280, 720)});

    auto pictureMove = draw();
    pictureMove->initPoints(kSeedItem, Vpb::ItemTypePixmap, {});
    made.append({QStringLiteral("picture move"), pictureMove->encodeScaled(1280, 720)});

    for (int type : std::initializer_list<int>{Vpb::ItemTypeAudio, Vpb::ItemTypeVideo}) {
        auto media = draw();
        media->initFull(type, QPointF(90, 90), kSeedItem, 4, 128, 42, 7200, QByteArray("media"), 1, 2,
                        QByteArray("{}"));
        made.append({QStringLiteral("media begin %1").arg(type), media->encodeScaled(1280, 720)});
    }
    // Differs from the loop above in size: 70000 does not fit in 16 bits while 7200 does, and the
    // JSON holds a nested object instead of being empty.
    auto clip = draw();
    clip->initFull(Vpb::ItemTypeAudio, QPointF(90, 90), kSeedItem, 4, 128, 42, 70000, QByteArray("clip.mp3"), 1, 3,
                   QByteArray(R"({"homework":{"fileID":"f","url":"https://host/clip.mp3"}})"));
    made.append({QStringLiteral("audio begin with its homework file"), clip->encodeScaled(1280, 720)});

    auto end = draw();
    end->initEnd(kSeedItem, Vpb::ItemTypeTraceLine, QString());
    made.append({QStringLiteral("end"), end->encodeScaled(1280, 720)});

    // The second id added is the package's own. No canvas size is needed, as what goes in here is
    // ids and not coordinates.
    Vpb::CommandPackage package(Vpb::VyoXUuid(3, 1, 2, 50));
    package.addCommandId(kSeedCommand);
    package.addCommandId(Vpb::VyoXUuid(3, 1, 2, 50));
    made.append({QStringLiteral("package"), package.encode()});

    Vpb::CommandReplaceItem replace(Vpb::VyoXUuid(3, 1, 2, 51));
    replace.addReplacement(kSeedItem, Vpb::VyoXUuid(3, 0, 0, 42));
    made.append({QStringLiteral("replace"), replace.encode()});
    // Made through the factory by type alone and used at once, so the list may hold only types
    // that createCommand can build.
    for (int type : {Vpb::CommandTypeCompleteMfp, Vpb::CommandTypeClearAll, Vpb::CommandTypeEnterClassRoomComplete})
        made.append({QStringLiteral("board-wide %1").arg(type),
                     Vpb::CommandBase::createCommand(QString(), type, Vpb::VyoXUuid(0, 1, 2, 60))->encode()});

    Vpb::CommandFileInfo info(Vpb::VyoXUuid(3, 1, 2, 61));
    Vpb::MoleFileInfo record;
    record.flag = true;
    record.firstValue = 7;
    record.secondValue = 9;
    record.data = QByteArray("courseware");
    info.setFileInfo(record);
    made.append({QStringLiteral("file info"), info.encode()});

    Vpb::CommandChangePage page(Vpb::VyoXUuid(3, 1, 2, 62));
    page.setPageInfo(2.0, 3, true);
    made.append({QStringLiteral("page"), page.encode()});
    // Keeps at most 28 bytes, the 20-byte header and up to 8 behind it, to give a record that ends
    // early.
    made.append({QStringLiteral("short page"), page.encode().left(28)});

    Vpb::CommandEraser eraserBegin(Vpb::VyoXUuid(3, 1, 2, 63));
    eraserBegin.initBegin(QPointF(640, 360), QSizeF(42, 63), 1);
    made.append({QStringLiteral("eraser begin"), eraserBegin.encodeScaled(1280, 720)});
    // Begin, move and end carry one id. The end seed reuses this object and adds the completed
    // mark but no new point.
    Vpb::CommandEraser eraserMove(Vpb::VyoXUuid(3, 1, 2, 63));
    eraserMove.addPoint(QPointF(650, 370), 1);
    made.append({QStringLiteral("eraser move"), eraserMove.encodeScaled(1280, 720)});
    eraserMove.setCompleted();
    made.append({QStringLiteral("eraser end"), eraserMove.encodeScaled(1280, 720)});

    Vpb::CommandDelete erase(Vpb::VyoXUuid(3, 1, 2, 64));
    erase.setItems({kSeedItem, Vpb::VyoXUuid(3, 0, 0, 42)}, true);
    made.append({QStringLiteral("delete"), erase.encode()});

    Vpb::CommandSeek seek(Vpb::VyoXUuid(3, 1, 2, 65));
    seek.setTarget(kSeedCommand, 1);
    made.append({QStringLiteral("seek"), seek.encode()});

    // Written by hand and read back through a file header, because the command takes its skin from
    // one. The stream holds 1 byte, four reals of 8 bytes, then 1, 1 and 2 bytes, 37 in all,
    // followed by the JSON behind the 4-byte length that QDataStream puts before a byte array.
    // This order must match what decodeSkinInfo reads.
    QByteArray block;
    QDataStream skinOut(&block, QIODevice::WriteOnly);
    skinOut.setFloatingPointPrecision(QDataStream::DoublePrecision);
    skinOut << quint8(10) << 0.0 << 0.0 << 1.0 << 1.0 << quint8(0) << quint8(3) << quint16(90)
            << QByteArray(R"({"cosFile":{"host":"","url":""}})");
    Vpb::VYOEdbFileHeader header;
    header.decodeSkinInfo(block);
    Vpb::CommandSkinImage skin(Vpb::VyoXUuid(3, 1, 2, 66));
    skin.setSkinInfo(header);
    made.append({QStringLiteral("skin"), skin.encode()});

    Vpb::CommandChangeColor color(Vpb::VyoXUuid(3, 1, 2, 67));
    color.setColorValue(QColor(Qt::red));
    color.addItem(kSeedItem, QColor(Qt::black));
    color.addItem(Vpb::VyoXUuid(3, 0, 0, 42), QColor(Qt::blue));
    made.append({QStringLiteral("colour"), color.encode()});
    Vpb::CommandChangeFillColor fill(Vpb::VyoXUuid(3, 1, 2, 68));
    fill.setColorValue(QColor(Qt::green));
    fill.addItem(kSeedItem, QColor(0, 0, 0, 0));
    made.append({QStringLiteral("fill colour"), fill.encode()});
    Vpb::CommandChangeWidth width(Vpb::VyoXUuid(3, 1, 2, 69));
    // Dash lists of unequal length: 2 and 4 entries for this item, none and 2 for the next.
    width.addItem(kSeedItem, 2, 6, {4, 2}, {8, 4, 2, 4});
    width.addItem(Vpb::VyoXUuid(3, 0, 0, 42), 3, 3, {}, {6, 3});
    made.append({QStringLiteral("width"), width.encode()});
    Vpb::CommandChangeZValue layers(Vpb::VyoXUuid(3, 1, 2, 70));
    // One value below zero and one above, so the sign has to survive encoding.
    layers.addItem(kSeedItem, -2);
    layers.addItem(Vpb::VyoXUuid(3, 0, 0, 42), 30);
    made.append({QStringLiteral("z-order"), layers.encode()});
    Vpb::CommandChangeLockOrUnlock lock(Vpb::VyoXUuid(3, 1, 2, 71));
    lock.addItemState(kSeedItem, 3);
    made.append({QStringLiteral("lock"), lock.encode()});
    Vpb::CommandChangeSize size(Vpb::VyoXUuid(3, 1, 2, 72));
    // The order of items matters: offsets 40 and 44 in countFields point into this first item,
    // whose three points make the count 3.
    size.addItem(kSeedItem, Vpb::ItemTypeTraceLine, {at(10, 10), at(200, 100), at(300, 50)});
    size.addItem(Vpb::VyoXUuid(3, 0, 0, 42), Vpb::ItemTypePixmap, {at(40, 60), at(200, 100)});
    made.append({QStringLiteral("resize"), size.encodeScaled(1280, 720)});
    Vpb::CommandChangeRotate rotate(Vpb::VyoXUuid(3, 1, 2, 76));
    rotate.addItem(kSeedItem, {150, 125}, 30);
    rotate.addItem(Vpb::VyoXUuid(3, 0, 0, 42), {640, 360}, -90);
    made.append({QStringLiteral("rotate"), rotate.encodeScaled(1280, 720)});
    Vpb::CommandChangeText textChange(Vpb::VyoXUuid(3, 1, 2, 75));
    textChange.setTargetId(kSeedItem);
    // Five characters, but 7 bytes in UTF-8 and 10 in UTF-16, so a character count cannot pass for
    // a byte length.
    textChange.setText(QStringLiteral("Gr\u00FC\u00DFe"));
    made.append({QStringLiteral("text change"), textChange.encode()});

    Vpb::ShapeInfoParam shapeInfo;
    shapeInfo.groupId = Vpb::VyoXUuid(3, 0, 0, 43);
    shapeInfo.shapeType = 2001;
    shapeInfo.width = 200.0f;
    shapeInfo.height = 100.0f;
    // countFields expects the member count at offset 101, behind these three points, so adding a
    // point would move it.
    shapeInfo.keyPoints = {Vpb::ContourPoint(0, 100, 50, 0), Vpb::ContourPoint(1, 0, 0, 1), Vpb::ContourPoint(1, 200, 0, 2)};
    shapeInfo.memberIds = {kSeedItem};
    Vpb::CommandShapeInfo shape(Vpb::VyoXUuid(3, 1, 2, 73));
    shape.setShapeInfo(shapeInfo);
    made.append({QStringLiteral("shape info"), shape.encodeScaled(1280, 720)});

    Vpb::CommandShapePackage reshape(Vpb::VyoXUuid(3, 1, 2, 74));
    reshape.setGroupId(shapeInfo.groupId);
    reshape.setStageCommandIds({kSeedCommand});
    made.append({QStringLiteral("shape package"), reshape.encode()});
    return made;
}

// Each entry names a seed, then gives the field's byte offset and its width in bytes. An id takes
// 16 bytes, so the shape package's count is at 20 + 16 = 36 and the text change's length at 20 + 1
// + 16 = 37. In a resize the item count at 21 takes 2 bytes, the first item's id 16 and its type
// 1, which puts the geometry length at 40; that takes 4, so the point count is at 44.
QList<CountField> countFields()
{
    // After the 20-byte header: a move's item type byte, then its count; a
    // text move's length; a package's no-undo and reserved bytes, then its
    // quint16 count; a replacement's quint16 count; the file description's
    // data length after its flag and two numbers; a delete's quint16 count; a skin's block length;
    // the property commands' counts, and a resize's geometry length and its point count;
    // a text change's length behind its reserved byte and target;
    // a shape description's member count behind its three points; a shape
    // package's quint16 count behind the group id.
    return {
        {QStringLiteral("move 0"), 21, 4},
        {QStringLiteral("move 10"), 21, 4},
        {QStringLiteral("text move"), 21, 4},
        {QStringLiteral("package"), 22, 2},
        {QStringLiteral("replace"), 20, 2},
        {QStringLiteral("file info"), 37, 4},
        {QStringLiteral("delete"), 20, 2},
        {QStringLiteral("skin"), 20, 4},
        {QStringLiteral("colour"), 20, 2},
        {QStringLiteral("width"), 20, 2},
        {QStringLiteral("z-order"), 20, 4},
        {QStringLiteral("lock"), 20, 4},
        {QStringLiteral("resize"), 21, 2},
        {QStringLiteral("resize"), 40, 4},
        {QStringLiteral("resize"), 44, 2},
        {QStringLiteral("rotate"), 21, 2},
        {QStringLiteral("text change"), 37, 4},
        {QStringLiteral("shape info"), 101, 2},
        {QStringLiteral("shape package"), 36, 2},
    };
}

} // namespace BoardCommandSeeds
