// Arbitrary bytes through the front of the .edb board-file reader: the
// container (plain or gzipped through the board's hook), the body header and
// the skin angle, as a damaged or hostile file on disk hands them over.
#include "BoardFixture.h"
#include "BoardFuzzApp.h"

#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/itemData/ItemDataChalk.h"
#include "VyoPainterBase/model/utils/VYOEDBDecodeHelp.h"

#include <QDataStream>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace VyoPainterBase;

namespace {

// Inflated bodies stay far below the fuzzer's allocation cap.
constexpr qint64 kEdbFuzzInflateLimit = 1 << 20;

QByteArray edbSeed(const VYOEdbFileHeader &header, const QList<QPointer<BaseItemData>> &items, VyoMix *mix)
{
    QRectF bounds;
    const std::atomic<bool> abort{false};
    return writeEdb(header, items, ShapeSaveFile, bounds, QPointer<VyoMix>(mix), abort);
}

QByteArray edbSkinBlock()
{
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << quint8(10) << 0.0 << 0.0 << 1.0 << 1.0 << quint8(0) << quint8(3) << quint16(90)
        << QByteArrayLiteral("{\"url\":\"https://example.invalid/skin.png\"}");
    return block;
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
    skinned.decodeSkinInfo(edbSkinBlock());
    const QList<QPointer<BaseItemData>> items{&stroke};
    return {edbSeed(VYOEdbFileHeader(), {}, nullptr), edbSeed(VYOEdbFileHeader(), items, nullptr),
            edbSeed(VYOEdbFileHeader(), items, mix), edbSeed(skinned, items, nullptr),
            edbSeed(skinned, {}, mix)};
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
    const VYOEDBDecodeHelp decoder(&board.controller());
    QByteArray body;
    if (decoder.examineContainer(file, body) != VYOEDBDecodeHelp::Container::Version50)
        return 0;
    VYOEdbFileHeader header;
    const VYOEDBDecodeHelp::BodyHeader parsed = VYOEDBDecodeHelp::readBodyHeader(body, header);
    // The same bytes always read the same way, and records start inside.
    VYOEdbFileHeader again;
    const VYOEDBDecodeHelp::BodyHeader reread = VYOEDBDecodeHelp::readBodyHeader(body, again);
    if (parsed.valid != reread.valid || parsed.recordsOffset != reread.recordsOffset)
        std::abort();
    if (parsed.valid && (parsed.recordsOffset < 0 || parsed.recordsOffset > body.size()))
        std::abort();
    decoder.getSkinImageAngle(file);
    return 0;
}
