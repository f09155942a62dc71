/*
 * Parses a legacy JSON board and rebuilds it as the bytes of a version-30 board. convert() bounds
 * the file size, parses the document and passes it to readItems(), which checks what the board
 * says of itself and lets one adapter per element read its JSON. writeItems() then streams the
 * kept adapters in order and puts the header in front. A failure on the way leaves the result
 * empty, and that is what a caller tests.
 */
#include "EdbV13Converter.h"

#include "EdbLegacyGeometry.h"
#include "VyoPixmap.h"
#include "VyoShape.h"
#include "VyoText.h"
#include "VyoTraceline.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/interface/BoardEnums.h"

#include <QDataStream>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

const char kDocumentId[] = "vazevuverudod";
// The page count the document has to state. The written board carries EdbLegacyGeometry::kPages
// (50) instead.
constexpr int kPageCount = 100;

// Null for a kind without an adapter, which readItems() passes over without counting it as unread.
std::unique_ptr<EDBV13Adapter::VyoShape> adapterOf(int shapeType)
{
    switch (shapeType) {
    case VyoPainterBase::ItemTypeTraceLine:
        return std::make_unique<EDBV13Adapter::VyoTraceline>();
    case VyoPainterBase::ItemTypeText:
        return std::make_unique<EDBV13Adapter::VyoText>();
    case VyoPainterBase::ItemTypePixmap:
        return std::make_unique<EDBV13Adapter::VyoPixmap>();
    default:
        return nullptr;
    }
}

// Kinds are small whole numbers; anything else is damage, not a kind this
// board leaves out.
bool isKindNumber(const QJsonValue &value)
{
    // A value that is no number gives -1 here. The floor test then rejects fractions: 2 passes,
    // 2.5 does not. The upper bound is what the 16-bit type of an item head can hold.
    const double kind = value.toDouble(-1);
    return value.isDouble() && kind >= 0 && kind <= std::numeric_limits<quint16>::max() && std::floor(kind) == kind;
}

} // namespace

QByteArray EdbV13Converter::convert(const QByteArray &file, int *unread)
{
    if (unread)
        *unread = 0;
    if (file.size() > kMaxDocumentBytes) {
        qWarning() << "legacy board refused:" << file.size() << "bytes, more than" << kMaxDocumentBytes;
        return {};
    }
    // Qt 5 keeps the old binary form for reading such files.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QJsonDocument document = QJsonDocument::fromBinaryData(file, QJsonDocument::Validate);
    QT_WARNING_POP
    if (document.isNull())
        return {};
    Items items;
    QByteArray board;
    int notRead = 0;
    // The list may already hold adapters when this returns false, for example when the point bound
    // is passed halfway. The board then stays empty, whatever was read before.
    if (readItems(document, items, notRead))
        board = writeItems(items);
    deleteItems(items);
    // The count is handed out only together with a board; otherwise it stays at the 0 set above.
    if (unread && !board.isEmpty())
        *unread = notRead;
    return board;
}

bool EdbV13Converter::readItems(const QJsonDocument &document, Items &items, int &unread)
{
    const QJsonObject board = document.object();
    const int version = qint16(board.value(QStringLiteral("version")).toInt());
    if (board.value(QStringLiteral("pagenum")).toDouble() != kPageCount || (version != 13 && version != 14)
        || board.value(QStringLiteral("docid")).toString() != QLatin1String(kDocumentId))
        return false;
    const QJsonArray elements = board.value(QStringLiteral("items")).toArray();
    // Tested before an adapter is built, and on all elements, including those that would be left
    // out later.
    if (elements.size() > VyoPainterBase::VyoDrawingDefaults::kMaxFileRecords) {
        qWarning() << "legacy board refused:" << elements.size() << "items, more than a board opens";
        return false;
    }
    qint64 points = 0;
    int notBytes = 0;
    int noKind = 0;
    for (const QJsonValue &element : elements) {
        const QJsonObject item = element.toObject();
        const QJsonValue kind = item.value(QStringLiteral("shapeType"));
        if (!isKindNumber(kind)) {
            ++noKind;
            continue;
        }
        // isKindNumber() has shown the value to be whole and within 16 bits, so rounding does not
        // change it here.
        std::unique_ptr<EDBV13Adapter::VyoShape> adapter = adapterOf(EDBV13Adapter::VyoShape::roundedNumber(kind));
        if (!adapter)
            continue;
        bool skip = false;
        adapter->readJson(item, skip);
        // A stroke's points count even when the stroke is then skipped, since they were held in
        // memory all the same. The sum has 64 bits, so adding many strokes cannot overflow it.
        points += adapter->pointCount();
        if (points > VyoPainterBase::VyoDrawingDefaults::kMaxFilePoints) {
            qWarning() << "legacy board refused: more points than a board opens";
            return false;
        }
        if (const auto *picture = dynamic_cast<const EDBV13Adapter::VyoPixmap *>(adapter.get()))
            notBytes += picture->heldNoBytes() ? 1 : 0;
        if (!skip)
            items.push_back(std::move(adapter));
    }
    if (notBytes > 0)
        qWarning() << "legacy board:" << notBytes << "pictures left out, their bytes are no Latin-1 text";
    if (noKind > 0)
        qWarning() << "legacy board:" << noKind << "items left out, their shapeType names no kind";
    // Items of a known kind that were dropped for their position are not in this count, nor are
    // kinds without an adapter.
    unread = notBytes + noKind;
    return true;
}

QByteArray EdbV13Converter::writeItems(const Items &items)
{
    QByteArray records;
    QDataStream out(&records, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    for (const std::unique_ptr<EDBV13Adapter::VyoShape> &item : items)
        item->writeData(out);
    // Each kept item writes one record, so the size of the list is the record count the header
    // states.
    return EdbLegacyGeometry::version30Board(EdbLegacyGeometry::kPages, quint32(items.size()), records);
}

void EdbV13Converter::deleteItems(Items &items)
{
    items.clear();
}
