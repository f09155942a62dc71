/*
 * Writes and reads the outer layers of a version-50 board file: a big-endian container of magic,
 * version and compression flag around a body of header fields, skin block and item records.
 * Writing runs writeEdbBody and then wrapEdbBody; reading runs examineContainer to obtain the body
 * and then readBodyHeader, which reports where the records begin. The two directions spell out the
 * layout separately, so field order, byte order and float width have to change in both together.
 * Gzip work goes to the VyoMix hook, which the reader reaches through its controller.
 */
#include "VYOEDBDecodeHelp.h"

#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/VyoInterfaceMngr.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>

#include <cmath>
#include <limits>

namespace VyoPainterBase {

namespace {

// Stamped into new files and also the lowest version examineContainer accepts, so raising it would
// send version-50 files to the Older branch.
constexpr quint16 kWrittenVersion = 50;
// Magic length, magic "edb" with its zero, version, compressed flag.
constexpr int kMagicFieldSize = 4;
// Two bytes of version and one of flag. After the 4-byte length and the 4-byte magic, the body
// starts at offset 11.
constexpr int kVersionAndFlagSize = 3;
const char kMagic[] = "edb";

// A byte string whose count is its length, 0 for an empty or null one.
void writeByteString(QDataStream &out, const QByteArray &bytes)
{
    // QDataStream's own operator would write a null QByteArray as length 0xffffffff, so the count
    // is written by hand.
    out << quint32(bytes.size());
    out.writeRawData(bytes.constData(), bytes.size());
}

bool isPageSize(float value)
{
    return std::isfinite(value) && value > 0;
}

} // namespace

QByteArray writeEdb(VYOEdbFileHeader header, QList<QPointer<BaseItemData>> items, ShapeSaveFlag flag,
                    QRectF &bounds, QPointer<VyoMix> mix, const std::atomic<bool> &abort)
{
    // A body that was not aborted holds at least its header fields, so an empty one means abort
    // and gets no container.
    const QByteArray body = writeEdbBody(header, items, flag, bounds, abort);
    return body.isEmpty() ? QByteArray() : wrapEdbBody(body, mix);
}

QByteArray writeEdbBody(const VYOEdbFileHeader &header, const QList<QPointer<BaseItemData>> &items,
                        ShapeSaveFlag flag, QRectF &bounds, const std::atomic<bool> &abort)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    // Makes the doubles below take 4 bytes each, the width of the float fields in readBodyHeader.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << header.getPageCount() << quint16(std::min(items.size(), int(std::numeric_limits<quint16>::max())));
    out << double(header.getPageHeight()) << double(header.getPageWidth()) << quint8(0);
    writeByteString(out, QCoreApplication::applicationVersion().toUtf8());
    out << qint64(QDateTime::currentSecsSinceEpoch()) << header.getHeaderColor().packed();
    // A block too short for a skin encodes as nothing: length 0.
    writeByteString(out, header.encodeSkinInfo());

    bounds = QRectF();
    quint16 index = 0;
    int order = 0;
    const double pageWidth = header.getPageWidth();
    // The height of all pages stacked: 50 pages of 590 give 29500.
    const double extent = double(header.getPageHeight()) * header.getPageCount();
    for (const QPointer<BaseItemData> &item : items) {
        if (abort)
            return QByteArray();
        // A deleted item is skipped before index and order advance, so it uses up no number.
        if (!item)
            continue;
        bounds |= item->boundingRect();
        item->writeCommon(out, index, order, flag, pageWidth, extent, false);
        ++index;
        ++order;
    }
    return body;
}

QByteArray wrapEdbBody(QByteArray body, VyoMix *mix)
{
    QByteArray container;
    QDataStream head(&container, QIODevice::WriteOnly);
    head.setByteOrder(QDataStream::BigEndian);
    // writeBytes puts a 32-bit length first, and sizeof counts the closing zero, so that length is
    // 4.
    head.writeBytes(kMagic, sizeof(kMagic));
    head << kWrittenVersion << quint8(mix ? 1 : 0);
    // The head stream has nothing more to write, so the body can be appended straight to the array
    // behind it.
    container += mix ? mix->GZipCompress(body) : body;
    qInfo() << "black board write edb edb data size" << container.size();
    return container;
}

VYOEDBDecodeHelp::VYOEDBDecodeHelp(QPointer<VyoController> controller)
    : m_controller(std::move(controller))
{
}

VyoMix *VYOEDBDecodeHelp::hostHook() const
{
    // The controller is held weakly and may be gone. A missing link gives null, which
    // examineContainer turns into a refusal when the body is compressed.
    if (!m_controller)
        return nullptr;
    const QPointer<VyoInterfaceMngr> services = m_controller->getInterfaceMngr();
    return services ? services->getMixMngr() : nullptr;
}

VYOEDBDecodeHelp::Container VYOEDBDecodeHelp::examineContainer(const QByteArray &file, QByteArray &body,
                                                               QString *refusal) const
{
    body.clear();
    QDataStream in(file);
    in.setByteOrder(QDataStream::BigEndian);
    // readBytes refuses a length beyond the bytes there are, so the body
    // start below lies inside the file.
    char *magic = nullptr;
    uint magicLength = 0;
    in.readBytes(magic, magicLength);
    // Stops at the first zero, so the four stored bytes compare equal to "edb".
    const QByteArray magicText = magic ? QByteArray(magic, int(qstrnlen(magic, magicLength))) : QByteArray();
    // readBytes allocates with new[] and leaves the buffer to its caller.
    delete[] magic;
    quint16 version = 0;
    in >> version;
    // A file too short for magic and version also lands here, so it counts as Older and not as
    // Refused.
    if (in.status() != QDataStream::Ok || magicText != kMagic || version < kWrittenVersion)
        return Container::Older;
    quint8 compressed = 0;
    in >> compressed;
    if (in.status() != QDataStream::Ok) {
        if (refusal)
            *refusal = QStringLiteral("the container ends before its body");
        return Container::Refused;
    }
    // Uses the magic length found in the file, not the 4 that wrapEdbBody writes.
    QByteArray stored = file.mid(kMagicFieldSize + int(magicLength) + kVersionAndFlagSize);
    if (compressed == 0) {
        body = stored;
        return Container::Version50;
    }
    // Any flag other than 0 is taken as gzip.
    VyoMix *mix = hostHook();
    if (!mix) {
        qInfo() << "VyoMix interface is null";
        if (refusal)
            *refusal = QStringLiteral("a compressed body and no host hook to inflate it");
        return Container::Refused;
    }
    body = mix->GZipUnCompress(stored);
    // Emptiness is the one sign of failure tested here. An uncompressed empty body passes this
    // function and is refused by readBodyHeader instead.
    if (body.isEmpty()) {
        if (refusal)
            *refusal = QStringLiteral("the compressed body does not inflate");
        return Container::Refused;
    }
    return Container::Version50;
}

bool VYOEDBDecodeHelp::checkHeader(const QByteArray &file, QByteArray &body) const
{
    return examineContainer(file, body) == Container::Version50;
}

VYOEDBDecodeHelp::BodyHeader VYOEDBDecodeHelp::readBodyHeader(const QByteArray &body, VYOEdbFileHeader &header)
{
    BodyHeader result;
    QDataStream in(body);
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // The fields are collected in locals so that header is touched only after the last check.
    quint16 pageCount = 0;
    quint16 itemCount = 0;
    float pageHeight = 0;
    float pageWidth = 0;
    quint8 headerByte = 0;
    QByteArray appVersion;
    qint64 saveTime = 0;
    quint32 color = 0;
    quint32 skinLength = 0;
    in >> pageCount >> itemCount >> pageHeight >> pageWidth >> headerByte >> appVersion >> saveTime >> color
        >> skinLength;
    if (in.status() != QDataStream::Ok) {
        result.refusal = QStringLiteral("the body header runs past the body");
        return result;
    }
    // Every stored coordinate is a fraction of these.
    if (pageCount == 0 || !isPageSize(pageHeight) || !isPageSize(pageWidth)) {
        result.refusal = QStringLiteral("page count %1 of %2 x %3").arg(pageCount).arg(pageWidth).arg(pageHeight);
        return result;
    }
    // With an empty application version this is 33; a 42-byte skin block then puts the records at
    // 75.
    const qint64 skinStart = in.device()->pos();
    // Compared in 64 bits before the narrowing to int below, so a length such as 4294967295 is
    // refused and cannot wrap.
    if (skinLength > quint64(body.size() - skinStart)) {
        qInfo() << "unsupported ebd item,abort loading";
        result.refusal = QStringLiteral("a skin block of %1 bytes past the body").arg(skinLength);
        return result;
    }
    header.setPageCount(pageCount);
    header.setItemCount(itemCount);
    header.setPageHeight(pageHeight);
    header.setPageWidth(pageWidth);
    header.setHeaderByte(headerByte);
    header.setAppVersion(appVersion);
    header.setSaveTime(saveTime);
    header.setHeaderColor(RgbaColor::fromPacked(color));
    header.decodeSkinInfo(body.mid(int(skinStart), int(skinLength)));
    result.valid = true;
    result.recordsOffset = int(skinStart + skinLength);
    return result;
}

int VYOEDBDecodeHelp::getSkinImageAngle(QByteArray &file) const
{
    QByteArray body;
    if (!checkHeader(file, body))
        return 0;
    VYOEdbFileHeader header;
    return readBodyHeader(body, header).valid ? header.getSkinRotateAngle() : 0;
}

} // namespace VyoPainterBase
