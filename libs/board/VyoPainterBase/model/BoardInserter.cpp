/*
 * Turns pictures, text, rich text and file URLs into insert records that the controller executes.
 * Pictures end in placePicture(), which chooses size and position, runs the record, then enters a
 * select mode and selects the new item. insertUrls() and insertRichText() read files through
 * readPicture() and hand the result to insertImage(), so the limits are checked before decoding
 * and again on the decoded image. The cascade's offset, count and page and the paste origin last
 * between calls, so a picture's place can depend on those placed before it.
 */
#include "BoardInserter.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/interface/VyoMixFile.h"
#include "VyoPainterBase/interface/VyoPainter.h"
#include "VyoPainterBase/model/BoardControl.h"
#include "VyoPainterBase/model/BoardViewFace.h"
#include "VyoPainterBase/model/operate/OperateDataInsertPixmap.h"
#include "VyoPainterBase/model/operate/OperateDataInsertText.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QFileInfo>
#include <QImageReader>
#include <QXmlStreamReader>
#include <QtMath>

namespace VyoPainterBase {

namespace {

constexpr int kBoardTypeOwnPicturesOff = 3;
constexpr int kRichText = 0;
constexpr int kRichPicture = 1;

} // namespace

BoardInserter::BoardInserter(BoardControl *controller)
    : m_controller(controller)
{
}

BoardViewFace *BoardInserter::view() const
{
    return m_controller ? m_controller->getViewFace() : nullptr;
}

bool BoardInserter::refusesOwnPictures() const
{
    BoardViewFace *board = view();
    // A view implies a controller, because view() gets it from there; that is why m_controller is
    // used here without its own check.
    return board && m_controller->boardType() == kBoardTypeOwnPicturesOff && board->painter()->getBoardUseType() == 0;
}

bool BoardInserter::homeworkFull() const
{
    BoardViewFace *board = view();
    return board && board->isHomeWork() && board->getBlackBoardPictureNum() >= kHomeworkPictureLimit;
}

// Gives at most one message per refusal: the homework limit is tested first, and the size is not
// looked at once that limit is reached. Without a view the picture is refused silently.
bool BoardInserter::acceptPicture(qint64 pixels) const
{
    BoardViewFace *board = view();
    if (!board)
        return false;
    if (homeworkFull()) {
        board->warnLimit(BoardViewFace::LimitWarning::Picture);
        return false;
    }
    if (board->isImageOverSize(double(pixels), 0)) {
        board->showImageAboveMaxImagePixelLimitDialog();
        return false;
    }
    return true;
}

bool BoardInserter::useCascadePlacement() const
{
    BoardViewFace *board = view();
    const QString name = board ? board->painter()->getName() : QString();
    if (name.contains(QLatin1String("TabBlackboard")))
        return true;
    if (name == QLatin1String("EdbEditorPreview"))
        return false;
    // What is left cascades when there is no view, when the painter is online, or when its name is
    // "bb"; an offline painter with another name does not.
    return !(board && !board->painter()->isOnline() && name != QLatin1String("bb"));
}

QSize BoardInserter::boardAreaSize() const
{
    BoardViewFace *board = view();
    if (!board)
        return QSize();
    if (board->painter()->getName().contains(QLatin1String("TabBlackboard")))
        return board->getVisibleSceneRect().size().toSize();
    return board->painter()->sceneRect().size().toSize();
}

void BoardInserter::selectAfterInsert() const
{
    BoardViewFace *board = view();
    if (!board)
        return;
    // Either select mode is left as it is; only another mode is replaced by the view's current
    // select mode.
    const PaintMode mode = board->getCurrentPaintMode();
    if (mode != PaintModeSelect && mode != PaintModeSelectSecond)
        board->setCurrentPaintMode(board->getCurrentSeleMode());
}

void BoardInserter::resetCascade()
{
    m_cascade = QPoint(kCascadeStart, kCascadeStart);
    m_cascadeCount = 0;
}

void BoardInserter::insertImage(const QImage &image)
{
    // The limit is tested on the size before scaling. Widening to qint64 first keeps the product
    // from overflowing int.
    if (image.isNull() || !acceptPicture(qint64(image.width()) * image.height()))
        return;
    const QPixmap working =
        VyoMix::scalePix(QPixmap::fromImage(image), QSize(kMaxPictureWidth, kMaxPictureHeight));
    placePicture(working, working, true);
}

void BoardInserter::insertPixmap(const QPixmap &pixmap)
{
    // The refusal comes before acceptPicture(), so a board that takes no such pictures shows no
    // limit warning.
    if (pixmap.isNull() || refusesOwnPictures() || !acceptPicture(qint64(pixmap.width()) * pixmap.height()))
        return;
    // The scaled copy only serves to work out the size in the cascade; the record stores the
    // pixmap at its full resolution.
    placePicture(VyoMix::scalePix(pixmap, QSize(kMaxPictureWidth, kMaxPictureHeight)), pixmap, false);
    if (m_controller)
        m_controller->setContextChanged(true);
}

void BoardInserter::placePicture(const QPixmap &working, const QPixmap &stored, bool isImage)
{
    BoardViewFace *board = view();
    if (!board || !m_controller)
        return;
    OperateDataInsertPixmap record(m_controller->nextOperateId(), RecordStart);
    const QRectF visible = board->getVisibleSceneRect();
    // Never left of or above the scene's origin, even when the visible area starts at negative
    // coordinates.
    const QPointF corner(qMax(visible.x(), 0.0), qMax(visible.y(), 0.0));
    QSize size;
    QPointF position;
    if (useCascadePlacement()) {
        // A page change starts the cascade again.
        const double page = board->getCurrentTargetPageIndex();
        if (page != m_cascadePage) {
            m_cascadePage = page;
            resetCascade();
        }
        const QSize area = boardAreaSize() - QSize(kAreaMargin, kAreaMargin);
        size = VyoMix::fitSize(working.size(), area);
        // After a reset the first picture sits kCascadeStart from the corner and each next one
        // kCascadeStep further; once kCascadeRun are placed, the next starts at kCascadeStart
        // again.
        if (m_cascadeCount >= kCascadeRun)
            resetCascade();
        ++m_cascadeCount;
        position = corner + m_cascade;
        m_cascade += QPoint(kCascadeStep, kCascadeStep);
    } else {
        const QSize source = isImage ? working.size() : stored.size();
        const int pageWidth = board->getPageWidth();
        // Shrinks to the page width and never enlarges: a pixmap of 2000 x 1000 on a page 1000
        // wide gets 0.5 and becomes 1000 x 500, while one 800 wide keeps 1.0. The test for a width
        // above 0 guards the division.
        const double factor = source.width() > pageWidth && source.width() > 0 ? double(pageWidth) / source.width()
                                                                               : 1.0;
        size = QSize(qRound(source.width() * factor), qRound(source.height() * factor));
        if (isImage) {
            const QPointF centred = visible.center() - QPointF(size.width(), size.height()) / 2.0;
            // A picture larger than the visible area would start at a negative position: 1000 wide
            // in an area from 0 to 800 gives 400 - 500 = -100, which becomes 0.
            position = QPointF(qMax(centred.x(), 0.0), qMax(centred.y(), 0.0));
        } else {
            position = corner + m_pasteOrigin;
        }
    }
    // Made before the record runs, so that the new item can be looked up by it and selected
    // afterwards.
    const VyoXUuid itemId = m_controller->createItemId();
    record.setInsertInfo(position, itemId, m_controller->nextTopZValue(), size.width(), size.height());
    record.setPixmap(isImage ? working : stored);
    record.setSourceKind(0);
    m_controller->executeOperate(record);
    // The mode first: entering it starts with an empty selection.
    selectAfterInsert();
    if (m_controller)
        m_controller->selectItems(m_controller->getItemDataList({itemId}), true);
    // Moves on after cascaded and centred pictures too, though only pixmaps placed without the
    // cascade read it.
    m_pasteOrigin += QPoint(kCascadeStep, kCascadeStep);
}

void BoardInserter::insertText(const QString &text)
{
    BoardViewFace *board = view();
    if (text.isEmpty() || !board || !m_controller)
        return;
    QString kept = text;
    if (kept.size() > kMaxTextLength) {
        // Text that is too long is cut and still inserted; the tip tells the user about it.
        board->painter()->showBlackBoardMessageTypeTips(1);
        kept.truncate(kMaxTextLength);
    }
    OperateDataInsertText record(m_controller->nextOperateId());
    const VyoPainter *widget = board->painter();
    record.setText(widget->mapToScene(widget->rect().center()), kept);
    m_controller->executeOperate(record);
    selectAfterInsert();
    if (m_controller)
        m_controller->setContextChanged(true);
}

// False tells the caller to stop its whole run, because a limit was reached. True with a null
// image means only this file is skipped, which insertImage() then ignores.
bool BoardInserter::readPicture(const QString &path, QImage &image) const
{
    if (homeworkFull()) {
        view()->warnLimit(BoardViewFace::LimitWarning::Picture);
        return false;
    }
    QImageReader reader(path);
    // The stated size is checked before anything is decoded; an unreadable
    // file or one without a size is skipped (a null picture).
    const QSize stated = reader.size();
    if (!stated.isValid() || !VyoPixmapHelper::isWithinPixelBound(stated)) {
        qInfo() << "board picture file skipped:" << QFileInfo(path).fileName() << stated;
        return true;
    }
    if (!acceptPicture(qint64(stated.width()) * stated.height()))
        return false;
    image = reader.read();
    return true;
}

void BoardInserter::insertRichText(const QString &xml)
{
    if (xml.isNull())
        return;
    QXmlStreamReader reader(xml);
    int depth = 0;
    // atEnd() is also true after a parse error, so malformed text ends the loop and what was
    // inserted before it stays.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth > kMaxRichDepth) {
            qInfo() << "rich text nested too deep; the rest is not inserted";
            return;
        }
        if (reader.name() != QLatin1String("EditElement") || !reader.attributes().hasAttribute("type"))
            continue;
        bool isNumber = false;
        const int type = reader.attributes().value("type").toInt(&isNumber);
        // toInt() gives 0 for text that is no number, which equals kRichText; without this check
        // such an element would be inserted as text.
        if (!isNumber)
            continue;
        if (type == kRichText) {
            reader.readNext();
            insertText(reader.text().toString());
            // An empty element has its end as the next token. It is consumed here and the loop
            // never sees it, so the depth is lowered here.
            if (reader.tokenType() == QXmlStreamReader::EndElement)
                --depth;
        } else if (type == kRichPicture) {
            const QUrl url(reader.attributes().value("path").toString());
            QImage image;
            if (!url.isLocalFile()) {
                qInfo() << "rich text picture is not a local file; skipped";
                continue;
            }
            if (!readPicture(url.toLocalFile(), image))
                return;
            insertImage(image);
        }
    }
}

void BoardInserter::insertUrls(const QList<QUrl> &urls)
{
    if (urls.isEmpty() || refusesOwnPictures())
        return;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        // Each file by its own full path: a base name would let a sibling
        // with another suffix stand in for it.
        QImage image;
        // Leaves the loop instead of the method, so the files inserted before a limit was reached
        // still end in a select mode.
        if (!readPicture(QFileInfo(url.toLocalFile()).absoluteFilePath(), image))
            break;
        if (m_controller)
            m_controller->setContextChanged(true);
        insertImage(image);
    }
    selectAfterInsert();
}

} // namespace VyoPainterBase
