/*
 * Moves board items to and from the system clipboard, and draws a scene into a picture file. A
 * copy stores two formats side by side: the serialised board and a placement record saying where
 * the items stood. A paste tries the clipboard's formats in a fixed order, gives text, links and
 * pictures to the inserter, and loads board data as an operation shifted into view. The inserter
 * keeps the paste origin, which copying resets and each successful board paste moves on, so that
 * repeated pastes form a cascade.
 */
#include "BoardClipboard.h"

#include "VyoPainterBase/VyoDrawingDefaults.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardInserter.h"
#include "VyoPainterBase/model/BoardLoadState.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/operate/OperateDataInsertImage.h"
#include "VyoPainterBase/model/operate/OperateDataOpenEdb.h"
#include "VyoPainterBase/model/utils/EdbWriter.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <atomic>

namespace VyoPainterBase {

// Copying writes the first two formats and pasting board data needs both. The rich formats are
// only read here, and paste checks them before all others.
const char *const BoardClipboard::kBoardFormat = "EdbData";
const char *const BoardClipboard::kPlacementFormat = "SceneData";
const char *const BoardClipboard::kRichEditFormat = "Vyo_RichEdit_Format";
const char *const BoardClipboard::kRichImageFormat = "Vyo_RichImage_Format";

namespace {

// A placement record is a rectangle, a number and a board name.
constexpr int kMaxPlacementBytes = 64 * 1024;

// A stream accepts any bit pattern as a double, so a record can read without error and still hold
// NaN or infinity, which would spoil the paste offsets.
bool isFinite(const QRectF &rect)
{
    return qIsFinite(rect.x()) && qIsFinite(rect.y()) && qIsFinite(rect.width()) && qIsFinite(rect.height());
}

} // namespace

BoardClipboard::BoardClipboard(BoardControl *controller, BoardInserter *inserter, const BoardLoadState &loads)
    : m_controller(controller)
    , m_inserter(inserter)
    , m_loads(loads)
{
}

// The field order and byte order are the format itself: readPlacement must read the same three
// fields in the same way.
QByteArray BoardClipboard::writePlacement(const Placement &placement)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << placement.source << placement.boardType << placement.boardName;
    return bytes;
}

BoardClipboard::Placement BoardClipboard::readPlacement(const QByteArray &bytes)
{
    Placement placement;
    if (bytes.size() > kMaxPlacementBytes)
        return placement;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    in >> placement.source >> placement.boardType >> placement.boardName;
    // Empty or cut-off bytes set the stream's status to an error, so such a record is not valid.
    placement.valid = in.status() == QDataStream::Ok && isFinite(placement.source);
    return placement;
}

void BoardClipboard::copy(const QList<QPointer<BaseItemData>> &items, VYOEdbFileHeader header, VyoMix *mix) const
{
    if (items.isEmpty() || !m_controller)
        return;
    BoardViewFace *view = m_controller->getViewFace();
    // Too many items refuse the whole copy; the clipboard keeps what it held.
    if (items.size() > kMaxCopyItems) {
        qInfo() << "black board copy item beyond 2000";
        if (view)
            view->showCopyItemMaxCountLimitDiaLog();
        return;
    }
    if (view)
        view->resetShowDilogGlag();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // Written from the bottom layer to the top. The sort is stable, so items on the same layer
    // keep their given order, and a null item counts as layer 0: layers 3, 1, 1 become 1, 1, 3
    // with the two ones in their old order.
    QList<QPointer<BaseItemData>> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QPointer<BaseItemData> &a, const QPointer<BaseItemData> &b) {
        return (a ? a->getZValue() : 0) < (b ? b->getZValue() : 0);
    });
    // The header came by value, so the caller's own is not changed.
    header.decodeSkinInfo(QByteArray());
    const ShapeSaveFlag flag = view && view->isInClassroom() ? ShapeSaveClassroomClipboard : ShapeSaveFile;
    const std::atomic<bool> abort{false};
    Placement placement;
    // Has to come before writePlacement: the source rectangle is passed to this call and is set
    // nowhere else here. The constant abort flag means the write is not called off.
    const QByteArray board = writeEdb(header, sorted, flag, placement.source, mix, abort);
    // Without a scene the board type and name keep their defaults; a paste uses them only for its
    // log line.
    if (m_controller->hasScene()) {
        placement.boardType = m_controller->boardType();
        placement.boardName = m_controller->boardName();
    }
    auto *data = new QMimeData;
    data->setData(QLatin1String(kBoardFormat), board);
    data->setData(QLatin1String(kPlacementFormat), writePlacement(placement));
    // The clipboard takes ownership of the data.
    clipboard->setMimeData(data, QClipboard::Clipboard);
    // The first paste lands one step away from the original instead of exactly on top of it.
    if (m_inserter)
        m_inserter->setPasteOrigin(QPoint(kPasteStep, kPasteStep));
}

bool BoardClipboard::hasPicture(const QMimeData &data)
{
    return data.hasImage() || data.hasFormat(QStringLiteral("image/png")) || data.hasFormat(QStringLiteral("image/jpeg"));
}

// Encoded bytes come before the ready-made image, because their size can be checked before
// decoding. The first format present decides: a PNG that is too large gives a null image, and the
// JPEG is not tried.
QImage BoardClipboard::pastedImage(const QMimeData &data)
{
    for (const char *format : {"image/png", "image/jpeg"}) {
        if (!data.hasFormat(QLatin1String(format)))
            continue;
        QByteArray bytes = data.data(QLatin1String(format));
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        // Asks for the size without decoding the pixels, so an oversized picture is turned away
        // before memory is taken for it.
        const QSize stated = reader.size();
        if (!stated.isValid() || !VyoPixmapHelper::isWithinPixelBound(stated))
            return QImage();
        return reader.read();
    }
    return qvariant_cast<QImage>(data.imageData());
}

// One clipboard often offers several formats, and the first match wins. Data with both text and a
// picture but no links, for example, is pasted as text; board data comes last, when nothing else
// fits.
void BoardClipboard::paste() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard || !m_controller || !m_controller->getViewFace() || !m_inserter)
        return;
    const QMimeData *data = clipboard->mimeData(QClipboard::Clipboard);
    if (!data)
        return;
    if (data->hasFormat(QLatin1String(kRichEditFormat))) {
        m_inserter->insertRichText(QString::fromUtf8(data->data(QLatin1String(kRichEditFormat))));
        return;
    }
    if (data->hasFormat(QLatin1String(kRichImageFormat))) {
        m_inserter->insertUrls(data->urls());
        return;
    }
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        // Files on this machine are inserted as files. With even one remote link the picture
        // offered beside it is preferred, then the text, as when a web page's image is copied
        // together with its address.
        const bool allLocal = std::all_of(urls.cbegin(), urls.cend(), [](const QUrl &url) { return url.isLocalFile(); });
        if (allLocal) {
            m_inserter->insertUrls(urls);
        } else if (hasPicture(*data)) {
            const QPixmap picture = QPixmap::fromImage(pastedImage(*data));
            if (!picture.isNull())
                m_inserter->insertPixmap(picture);
        } else if (!data->text().isEmpty()) {
            m_inserter->insertText(data->text());
        }
        return;
    }
    if (data->hasText()) {
        m_inserter->insertText(data->text());
        return;
    }
    if (hasPicture(*data)) {
        const QPixmap picture = QPixmap::fromImage(pastedImage(*data));
        if (picture.isNull())
            insertMimeData(data);
        else
            m_inserter->insertPixmap(picture);
        return;
    }
    insertCustomData(data);
}

void BoardClipboard::insertMimeData(const QMimeData *data) const
{
    const BoardViewFace *view = m_controller ? m_controller->getViewFace() : nullptr;
    if (!data || !view || !m_inserter)
        return;
    const QImage image = pastedImage(*data);
    if (image.isNull()) {
        qInfo() << "paste external image: nothing readable";
        return;
    }
    // Widened before multiplying: 50000 by 50000 is 2,500,000,000 pixels, more than a 32-bit int
    // holds.
    if (!m_inserter->acceptPicture(qint64(image.width()) * image.height()))
        return;
    qInfo() << "paste external image";
    if (m_inserter->refusesOwnPictures())
        return;
    OperateDataInsertImage record(m_controller->nextOperateId(), RecordOneShot);
    record.setImage(image, data->data(QLatin1String(kRichImageFormat)));
    m_controller->executeOperate(record);
    m_inserter->selectAfterInsert();
    if (m_controller)
        m_controller->setContextChanged(true);
}

void BoardClipboard::insertCustomData(const QMimeData *data) const
{
    const BoardViewFace *view = m_controller ? m_controller->getViewFace() : nullptr;
    if (!data || !view || !m_inserter)
        return;
    const QByteArray board = data->data(QLatin1String(kBoardFormat));
    const Placement placement = readPlacement(data->data(QLatin1String(kPlacementFormat)));
    // Both formats must be readable before anything on the board changes.
    if (board.isEmpty() || board.size() > VyoDrawingDefaults::kMaxFileBytes || !placement.valid) {
        qInfo() << "paste of board data refused: nothing readable";
        return;
    }
    qInfo().noquote() << "paste internal board data;form " << placement.boardName << placement.boardType
                      << QStringLiteral("to：") << m_controller->boardName() << m_controller->boardType();
    const QRectF visible = view->getVisibleSceneRect();
    const QRectF &source = placement.source;
    QPoint origin = m_inserter->pasteOrigin();
    OperateDataOpenEdb record(m_controller->nextOperateId(), RecordStart);
    // Loaded at once and not in the background, because the load result is read right after the
    // operation runs.
    record.async = false;
    record.deferPictureStages = false;
    record.applyHeader = false;
    record.hasProgressBar = false;
    // The source is still in view, so the items shift from their old place: with an origin of (20,
    // 20), items at (100, 100) land at (120, 120). Once the shifted corner would pass the right or
    // bottom edge by more than the slack, the cascade starts over at one step.
    if (visible.contains(source)) {
        if (source.y() + origin.y() > visible.y() + visible.height() + kPasteSlack ||
            source.x() + origin.x() > visible.x() + visible.width() + kPasteSlack)
            origin = QPoint(kPasteStep, kPasteStep);
        record.transform.dx = origin.x();
        record.transform.dy = origin.y();
    } else {
        // The source is not wholly in view, so the items move to the view's top left corner plus
        // the origin. With the view's left at 1000, an origin of 20 and a source left of 100, dx
        // is 920 and the items land at 1020.
        if (origin.y() > visible.height() + kPasteSlack || origin.x() > visible.width() + kPasteSlack)
            origin = QPoint(kPasteStep, kPasteStep);
        record.transform.dx = visible.left() + origin.x() - source.left();
        record.transform.dy = visible.top() + origin.y() - source.top();
    }
    record.data = board;
    record.isPackage = true;
    record.isSelect = true;
    m_inserter->selectAfterInsert();
    m_controller->executeOperate(record);
    // Bytes the board decoder refuses leave the board and the cascade as
    // they were.
    if (!m_loads.lastLoadResult()) {
        qInfo() << "paste of board data refused: the data does not decode";
        return;
    }
    // The next paste goes one step further right and down.
    m_inserter->setPasteOrigin(origin + QPoint(kPasteStep, kPasteStep));
    m_controller->setContextChanged(true);
}

// Draws the top of the page, at its full width, into a picture of fixed size; false for a null
// scene, an unusable page width or a failed save.
bool BoardClipboard::renderPicture(QGraphicsScene *scene, int pageWidth, const QString &picturePath,
                                   const QString &boardPath)
{
    if (!scene)
        return false;
    const QRectF target(0, 0, kPictureWidth, kPictureHeight);
    // The height follows from the picture's proportions: for a 4:3 picture a page 1600 wide gives
    // a strip 1200 high. The cast keeps the division from dropping its fraction.
    const QRectF source(0, 0, pageWidth, double(kPictureHeight) * pageWidth / kPictureWidth);
    if (source.width() < 1 || source.height() < 1) {
        qInfo() << "range is invaild" << boardPath;
        return false;
    }
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled first; this colour shows wherever the
    // scene paints nothing.
    picture.fill(QColor(QStringLiteral("#212121")));
    QPainter painter(&picture);
    scene->render(&painter, target, source, Qt::KeepAspectRatio);
    // Painting must be finished before the image is saved.
    painter.end();
    return picture.save(picturePath);
}

} // namespace VyoPainterBase
