// Arbitrary bytes through the .edb board-file reader, as a damaged or
// hostile file on disk hands them over: the container (plain or gzipped
// through the board's hook), the body header, the skin angle, the records
// decoded into commands, the older versions and the legacy upgrades, and
// the whole file opened on a live board, which must stay usable.
#include "BoardFileBytes.h"
#include "BoardFixture.h"
#include "BoardFuzzApp.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/command/CommandBase.h"
#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataChalk.h"
#include "VyoPainterBase/model/itemData/ItemDataText.h"
#include "VyoPainterBase/command/boardfile/VYOEDBDecodeHelp.h"

#include <QCoreApplication>
#include <QDataStream>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

using namespace VyoPainterBase;

namespace {

// Inflated bodies and decoded pictures stay far below the fuzzer's
// allocation cap.
constexpr qint64 kEdbFuzzInflateLimit = 1 << 20;
constexpr qint64 kEdbFuzzPicturePixels = 1 << 18;
constexpr qint64 kEdbFuzzFilePicturePixels = 1 << 19;

QByteArray edbSeed(const VYOEdbFileHeader &header, const QList<QPointer<BaseItemData>> &items, VyoMix *mix)
{
    QRectF bounds;
    const std::atomic<bool> abort{false};
    return writeEdb(header, items, ShapeSaveFile, bounds, QPointer<VyoMix>(mix), abort);
}

// A board file with one item of each kind the board draws by gesture.
QByteArray edbMixedBoard(bool compressed)
{
    TestBoard board;
    const int kinds[] = {ItemTypeTraceLine, ItemTypePressureLine, ItemTypeRectangle, ItemTypeCircle,
                         ItemTypeEllipse,   ItemTypeSimpleLine,   ItemTypeChalk};
    int number = 1;
    for (const int kind : kinds) {
        const double y = 40.0 * number;
        board.begin(number, kind, QPointF(20, y), 0, 0, VyoXUuid(1, 0, 0, quint64(100 + number)));
        board.move(number, QPointF(120, y + 30));
        board.move(number, QPointF(60, y + 10));
        board.end(number);
        ++number;
    }
    QByteArray file;
    board.dataMngr().write(file, ShapeSaveFile, false);
    if (compressed)
        return file;
    QByteArray body;
    VYOEDBDecodeHelp(&board.controller()).checkHeader(file, body);
    return wrapEdbBody(body, nullptr);
}

// A plain file of one record of a kind this board cannot draw yet.
QByteArray edbUnbuiltKind(quint8 type)
{
    QByteArray file = edbSeed(VYOEdbFileHeader(), {}, nullptr);
    QDataStream out(&file, QIODevice::Append);
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << type << quint32(28 + 10) << quint8(40) << quint16(0) << qint32(0) << quint32(0) << 0.0f << 1.0f << 1.0f
        << quint8(2) << quint32(0xFF0000FF) << quint8(0) << quint16(0) << quint16(0);
    return file;
}

// What the board refuses before it decodes or builds: a picture that states
// a huge size, pictures beyond the file's share, groups of groups, page
// layouts the view refuses.
QList<QByteArray> edbLimitSeeds()
{
    using namespace BoardFileBytes;
    const QByteArray stroke = withLength(ItemTypeTraceLine, strokePayload(2, {{0.1, 0.1}, {0.2, 0.2}}), 0);
    const QByteArray small = withLength(ItemTypePixmap, picturePayload(tinyPng(QSize(300, 300))));
    return {fileOfRecords(withLength(ItemTypePixmap, picturePayload(tinyPng(QSize(7700, 7700))))),
            fileOfRecords(small + small + small + small + small + small + small, 7),
            fileOfRecords(stroke + withLength(ItemTypeShapeGroup, groupPayload({0}), 1)
                              + withLength(ItemTypeShapeGroup, groupPayload({1}), 2),
                          3),
            fileOfRecords(stroke, 1, 3.0e38f, 3.0e38f), fileOfRecords(stroke, 1, 1e-30f, 1e-30f)};
}

// Boards of every older version, and what their readers must refuse.
QList<QByteArray> edbOlderSeeds()
{
    using namespace BoardFileBytes;
    QList<QByteArray> seeds;
    for (const auto &board : olderBoardSeeds())
        seeds.append(board.second);
    const QByteArray stroke40 = record40(ItemTypeTraceLine, points40(olderTwoPoints()));
    seeds << version40File(stroke40 + record40(ItemTypeTraceLine, points40(olderTwoPoints()), 4), 2)
          << version40File(record40(ItemTypeTraceLine, points40(olderTwoPoints(), 0xFFFFFFFFu)), 1)
          << version30File(30, 50, 2, head30(8, true) + head30(ItemTypeTraceLine, true) + points30(olderTwoPoints()))
          << version30File(30, 50, 1, head30(ItemTypeTraceLine, true) + points30(olderTwoPoints(), 3))
          << version15File(50, 1, head15(ItemTypeTraceLine, QByteArray(16, '\0')) + stroke15({{1, 2}}, 2));
    // Items of geometry off any board and texts beyond what a box shows:
    // counted as unread, texts cut.
    const double inf = std::numeric_limits<double>::infinity();
    const QByteArray longRun(3 * ItemDataText::kMaxLength, 'a');
    seeds << version40File(stroke40 + record40(ItemTypeTraceLine, points40({{std::nan(""), 0.1}, {0.2, inf}})), 2)
          << version40File(record40(ItemTypeText, text40(inf, inf, "v40")) + record40(ItemTypeText, text40(0.1, 0.1, longRun)), 2)
          << version40File(record40(ItemTypePixmap, picture40(0.1, 0.1, 1e300, 0.1, tinyPng(QSize(8, 8)))), 1)
          << version30File(30, 50, 2, head30(ItemTypePixmap, true) + picture30(0.1, 0.1, inf, 1, 0.1, 0.1, tinyPng(QSize(8, 8)))
                                           + head30(ItemTypeText, true) + text30(0.1, 0.1, 20, longRun))
          << fileOfRecords(withLength(ItemTypeText, textPayload(0.1f, 0.1f, longRun)))
          << legacyJsonBoard({QVariantMap{{QStringLiteral("shapeType"), 1e308}}, legacyJsonText(10, -50)});
    return seeds;
}

} // namespace

QList<QByteArray> ocuviFuzzSeeds()
{
    // The board's own gzip hook.
    VyoMix mixHook;
    VyoMix *mix = &mixHook;
    ItemDataChalk stroke(ItemTypeChalk, VyoXUuid(1, 0, 0, 9), 1, 4, QColor(Qt::red), QVector<qreal>());
    stroke.startPoint(VyoXTabletPoint(QPointF(10, 10), 0, QPointF()));
    stroke.addPoints({VyoXTabletPoint(QPointF(200, 120), 0, QPointF())});
    stroke.updateGeometry();
    VYOEdbFileHeader skinned;
    skinned.decodeSkinInfo(BoardFileBytes::skinBlock(90));
    const QList<QPointer<BaseItemData>> items{&stroke};
    return QList<QByteArray>{edbSeed(VYOEdbFileHeader(), {}, nullptr), edbSeed(VYOEdbFileHeader(), items, nullptr),
            edbSeed(VYOEdbFileHeader(), items, mix), edbSeed(skinned, items, nullptr),
            edbSeed(skinned, {}, mix), edbMixedBoard(false), edbMixedBoard(true),
            edbUnbuiltKind(ItemTypeMarkpen), edbUnbuiltKind(ItemTypeTaskGood), edbUnbuiltKind(ItemTypeVideo)}
        + edbLimitSeeds() + edbOlderSeeds();
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startBoardFuzzApp(argc, argv, ocuviFuzzSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of exactly the input's size, so an over-read meets the
    // sanitizer.
    QByteArray file(reinterpret_cast<const char *>(data), int(size));
    TestBoard board;
    board.view().getInterfaceMngr()->getMixMngr()->setMaxInflatedBytes(kEdbFuzzInflateLimit);
    VyoDrawingDefaults::instance().setMaxPicturePixels(kEdbFuzzPicturePixels);
    VyoDrawingDefaults::instance().setMaxFilePicturePixels(kEdbFuzzFilePicturePixels);
    const VYOEDBDecodeHelp decoder(&board.controller());
    QByteArray body;
    if (decoder.examineContainer(file, body) == VYOEDBDecodeHelp::Container::Version50) {
        VYOEdbFileHeader header;
        const VYOEDBDecodeHelp::BodyHeader parsed = VYOEDBDecodeHelp::readBodyHeader(body, header);
        // The same bytes always read the same way, and records start inside.
        VYOEdbFileHeader again;
        const VYOEDBDecodeHelp::BodyHeader reread = VYOEDBDecodeHelp::readBodyHeader(body, again);
        if (parsed.valid != reread.valid || parsed.recordsOffset != reread.recordsOffset)
            std::abort();
        if (parsed.valid && (parsed.recordsOffset < 0 || parsed.recordsOffset > body.size()))
            std::abort();
    } else {
        // An older board upgrades the same way every time.
        if (VYOEDBDecodeHelp::upgradeLegacy(file) != VYOEDBDecodeHelp::upgradeLegacy(file))
            std::abort();
    }
    decoder.getSkinImageAngle(file);

    // The records: the same bytes give the same commands.
    // No text reaches a box longer than the box shows (the breaks it adds
    // not counted).
    const auto decodeOnce = [&](QList<int> &types) {
        const BoardFileBytes::Decoded decoded = BoardFileBytes::decode(board.controller(), file);
        for (const auto &command : decoded.commands) {
            types.append(command ? command->getCommandType() : -1);
            const auto draw = std::dynamic_pointer_cast<CommandDraw>(command);
            if (draw && QString::fromUtf8(draw->getText()).remove(QChar(0x200B)).size() > ItemDataText::kMaxLength)
                std::abort();
        }
        types.append(decoded.unread);
        return decoded.whole;
    };
    QList<int> first;
    QList<int> second;
    if (decodeOnce(first) != decodeOnce(second) || first != second)
        std::abort();

    // Opened on the board, replayed inline; the board still draws and saves.
    board.view().read(file, false, false, false);
    QCoreApplication::processEvents();
    board.begin(1, ItemTypeTraceLine, QPointF(5, 5), 0, 0, VyoXUuid(1, 0, 0, 4242));
    board.move(1, QPointF(50, 50));
    board.end(1);
    if (!board.controller().getItemData(VyoXUuid(1, 0, 0, 4242)))
        std::abort();
    QByteArray saved;
    board.dataMngr().write(saved, ShapeSaveFile, false);
    if (saved.isEmpty())
        std::abort();
    return 0;
}
