/*
 * Turns a board's scene into pictures, a paged PDF and a report image. Rendering works on the live
 * QGraphicsScene, and an export that has to change it puts it back: SceneContentCrop narrows the
 * scene rectangle for one rendering, and savePdf() recolours white items page by page through
 * findItemsAndChangeColor() and changeItemsColor(). Without a scene the exports return an empty
 * picture or false, or leave the given pixmap as it is. The PDF's title and times have to be set
 * with setPdfFileNameAndTime() before savePdf() runs.
 */
#include "BoardExport.h"

#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/view/HiddenSelection.h"
#include "VyoPainterBase/viewbase/BoardSceneFace.h"
#include "VyoPainterBase/viewbase/BoardSelectionFace.h"

#include <QColorSpace>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextOption>
#include <QtDebug>

#include <algorithm>

namespace VyoPainterBase {

namespace {

// Content ends this far below the lowest item; less counts as no content.
const double kContentMargin = 10.0;
const int kCaptionPixelSize = 36;
const int kCaptionSpacing = 3;
const int kCaptionAllowance = 40;
const int kCaptionBand = 100;
// The y offset counts from the picture's bottom edge: in a picture 1000 high the icon covers y 940
// to 959.
const QRectF kWatermarkRect(40, -60, 140, 19);
const QString kWatermarkIcon = QStringLiteral(":/images/classroom/watermaskicon.svg");
const QColor kViewPictureBackground(102, 102, 102, 255);
const QColor kCroppedPngBackground(0x21, 0x21, 0x21);
const QColor kPrintGrey(0x73, 0x73, 0x73);
// The width holds a slice between two margins: 90 + 1280 + 90 is 1460. Height over width is about
// 1.414, the shape of an A4 page.
const QSize kPdfPagePicture(1462, 2068);
const int kPdfSliceWidth = 1280;
const int kPdfMargin = 90;
const QString kPdfFooter = QStringLiteral("Lumetra");

// The scene's rectangle cut down to its content for one rendering.
class SceneContentCrop
{
public:
    // Reads the scene's rectangle before narrowing it. With top 0, bottom 5000 and the lowest item
    // ending at 700, the scene ends at 710; content that runs past the old bottom stays cut there.
    // An empty result leaves the rectangle unchanged, so callers ask isEmpty() before they render.
    explicit SceneContentCrop(BoardSceneFace *scene)
        : m_scene(scene->graphicsScene())
        , m_saved(m_scene->sceneRect())
    {
        const QPointer<VyoDataMngr> store = scene->getDataMngr();
        const QRectF items = store ? store->itemsBoundingRect() : QRectF();
        m_top = m_saved.top();
        m_bottom = std::min(items.bottom() + kContentMargin, m_saved.bottom());
        // A null rectangle has its bottom at 0, so without this a scene starting at -500 would
        // seem to hold 510 units of content.
        if (items.isNull())
            m_bottom = m_top;
        if (!isEmpty())
            m_scene->setSceneRect(m_saved.left(), m_top, m_saved.width(), m_bottom - m_top);
    }
    ~SceneContentCrop() { m_scene->setSceneRect(m_saved); }
    SceneContentCrop(const SceneContentCrop &) = delete;
    SceneContentCrop &operator=(const SceneContentCrop &) = delete;

    bool isEmpty() const { return m_bottom - m_top <= kContentMargin; }
    double top() const { return m_top; }
    double bottom() const { return m_bottom; }

private:
    QGraphicsScene *m_scene;
    QRectF m_saved;
    double m_top = 0.0;
    double m_bottom = 0.0;
};

// Pictures carry a named colour space; QImageWriter answers for the write.
bool writePicture(QImage image, const QString &path)
{
    // The image is a by-value copy, so the colour space set here doesn't reach the caller's.
    if (!image.colorSpace().isValid())
        image.setColorSpace(QColorSpace::SRgb);
    QImageWriter writer(path);
    if (writer.write(image))
        return true;
    qWarning() << "fail to write picture:" << path << writer.errorString();
    return false;
}

void drawWatermark(QPainter &painter, int pictureHeight)
{
    QSvgRenderer icon(kWatermarkIcon);
    icon.render(&painter, kWatermarkRect.translated(0, pictureHeight));
}

// Kinds outside this list keep their colour in the PDF even when white.
bool isRecolouredKind(int type)
{
    switch (type) {
    case ItemTypeTraceLine:
    case ItemTypeRectangle:
    case ItemTypeCircle:
    case ItemTypeText:
    case ItemTypeEllipse:
    case ItemTypeSimpleLine:
    case ItemTypeTriangle:
    case ItemTypePressureLine:
    case ItemTypePolyline:
    case ItemTypeCircleArc:
        return true;
    default:
        return false;
    }
}

void setItemColour(BaseItemData &item, const QColor &colour, bool fill)
{
    if (fill)
        item.setFillColor(RgbaColor(colour).packed());
    else
        item.setLineColor(RgbaColor(colour).packed());
    item.updateGeometry();
    if (QGraphicsItem *view = item.getGraphicsItem())
        view->update();
}

} // namespace

BoardExport::BoardExport(BoardSceneFace *scene, BoardSelectionFace *control)
    : m_scene(scene)
    , m_control(control)
{
}

QGraphicsScene *BoardExport::graphics() const
{
    return m_scene ? m_scene->graphicsScene() : nullptr;
}

// The times are seconds since the epoch; a start of 0 leaves the time line out of the PDF.
void BoardExport::setPdfFileNameAndTime(const QString &name, double startSeconds, double endSeconds)
{
    m_pdfName = name;
    m_pdfStart = startSeconds;
    m_pdfEnd = endSeconds;
}

// Type 1 boards are painted on the caller's background; other types get a fixed grey in
// imageFromView() and saveCroppedPng().
bool BoardExport::isBoardTypeOne() const
{
    return m_scene && m_scene->getBoardType() == 1;
}

QString BoardExport::boardName() const
{
    return m_scene ? m_scene->getName() : QString();
}

// ---- pictures ----

QImage BoardExport::imageFromView(const QColor &background, const QString &caption, int minimumHeight,
                                  const QFont &viewFont) const
{
    const HiddenSelection hidden(m_control.get());
    if (!m_scene)
        return QImage();
    // Declared after hidden, so the scene rectangle is restored before hidden is destroyed.
    const SceneContentCrop crop(m_scene.get());
    if (crop.isEmpty()) {
        qInfo() << "blackboard imageshare imageSize" << QSize(0, 0);
        return QImage();
    }
    QFont font = viewFont;
    font.setPixelSize(kCaptionPixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kCaptionSpacing);
    const QRect measured = QFontMetrics(font).boundingRect(caption);
    const int width = qRound(graphics()->sceneRect().width());
    const int contentHeight = qRound(graphics()->sceneRect().height());
    const int room = width - kCaptionAllowance;
    // The caption is measured as one long line and divided by the room, rounding up: in a scene
    // 1280 wide the room is 1240, and a caption 3000 wide takes 2 lines plus a rest of 520, so 3.
    // A room of 0 or less can't be divided by and counts as one line.
    int lines = 0;
    if (!caption.isEmpty())
        lines = room > 0 ? measured.width() / room + (measured.width() % room ? 1 : 0) : 1;
    const int captionHeight = measured.height() * lines;
    QImage picture(width, captionHeight + std::max(contentHeight, minimumHeight), QImage::Format_ARGB32);
    picture.fill(isBoardTypeOne() ? background : kViewPictureBackground);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture is as wide as the scene, so keeping the aspect ratio draws at about 1:1 from the
    // top and leaves the added height below.
    graphics()->render(&painter, QRectF(picture.rect()), graphics()->sceneRect(), Qt::KeepAspectRatio);
    qInfo() << "render image; size " << picture.size();
    const QRectF captionRect(10, picture.height() - captionHeight - 20, room, captionHeight);
    QTextOption option(lines == 1 ? Qt::AlignRight : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    painter.setFont(font);
    // Black at 60 percent is drawn first and white two pixels further right and down, so the white
    // text keeps a dark edge on a light background.
    painter.setPen(QColor(0, 0, 0, 153));
    painter.drawText(captionRect, caption, option);
    painter.setPen(Qt::white);
    painter.drawText(captionRect.translated(2, 2), caption, option);
    painter.end();
    qInfo() << "blackboard imageshare imageSize" << picture.size();
    return picture;
}

// Draws over what the pixmap already holds, with no fill first; the uncropped scene is scaled to
// fit the pixmap.
void BoardExport::renderScene(QPixmap &picture) const
{
    const HiddenSelection hidden(m_control.get());
    if (!m_scene)
        return;
    qInfo() << "render image; size " << picture.size();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    graphics()->render(&painter, QRectF(picture.rect()), graphics()->sceneRect(), Qt::KeepAspectRatio);
}

bool BoardExport::renderSceneToFile(const QString &path, const QPixmap &picture) const
{
    const HiddenSelection hidden(m_control.get());
    if (!m_scene)
        return false;
    // Painting goes to a copy, so the caller's pixmap stays unchanged.
    QImage image = picture.toImage();
    qInfo() << "render image; size " << image.size() << "fileName: " << path;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        graphics()->render(&painter, QRectF(image.rect()), graphics()->sceneRect(), Qt::KeepAspectRatio);
    }
    const bool written = writePicture(image, path);
    qInfo() << "fileName" << path << "imagesize" << image.size();
    return written;
}

bool BoardExport::saveCroppedPng(const QString &path, const QColor &background, const QStringList &captions) const
{
    const HiddenSelection hidden(m_control.get());
    if (!m_scene)
        return false;
    const QPointer<VyoDataMngr> store = m_scene->getDataMngr();
    const QRectF items = store ? store->itemsBoundingRect() : QRectF();
    qInfo() << "fileName: " << path << "backgroundColor: " << background << items << graphics()->items().size();
    const SceneContentCrop crop(m_scene.get());
    if (crop.isEmpty()) {
        qWarning() << "bottom: " << crop.bottom() << "top: " << crop.top() << "boundingRect: " << items
                   << "name: " << boardName();
        return false;
    }
    const QSizeF content = graphics()->sceneRect().size();
    // Non-empty captions add a band below the content for the watermark: a scene of 1280 by 710
    // gives a picture of 1280 by 810.
    const QSize size(qRound(content.width()), qRound(content.height()) + (captions.isEmpty() ? 0 : kCaptionBand));
    if (size.width() < 1 || size.height() < 1) {
        qWarning() << "fail to save png file: " << path << ", width" << size.width() << ", height" << size.height()
                   << ", sceneRect" << graphics()->sceneRect();
        return false;
    }
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(isBoardTypeOne() ? background : kCroppedPngBackground);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        qInfo() << "render image; size " << picture.size();
        graphics()->render(&painter, QRectF(QPointF(), content), graphics()->sceneRect(), Qt::KeepAspectRatio);
        if (!captions.isEmpty())
            drawWatermark(painter, picture.height());
    }
    const bool written = writePicture(picture, path);
    qInfo() << "fileName: " << path << "backgroundColor: " << background << picture.size();
    if (!written || !QFileInfo::exists(path)) {
        qWarning() << "fail to save png file: " << path;
        return false;
    }
    return true;
}

// ---- PDF ----

bool BoardExport::savePdf(const QString &path, int validPages)
{
    const HiddenSelection hidden(m_control.get());
    if (!m_scene)
        return false;
    const QPointer<VyoDataMngr> store = m_scene->getDataMngr();
    qInfo() << "savePdfFile:fileName: " << path;
    QPdfWriter writer(path);
    // At 96 dots per inch an A4 page is about 794 by 1123 units; with the margins at 0, canvas
    // covers the whole sheet.
    writer.setResolution(96);
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QPainter pdf;
    if (!pdf.begin(&writer)) {
        qWarning() << "fail to save pdf file: " << path;
        return false;
    }
    pdf.setRenderHint(QPainter::Antialiasing);
    const QRect canvas(0, 0, writer.width(), writer.height());
    const double total = double(validPages) * kPdfPageContentHeight;
    qInfo() << "canvasWidth:canvasHeight" << canvas.width() << canvas.height() << "valid page:" << validPages
            << "total height:" << total;
    const QColor white(Qt::white);
    double y = 0.0;
    int page = 1;
    int height = kPdfFirstSlice;
    while (y < total) {
        // A page moves y on by height but draws kPdfOverlap more, so the strip at the cut is
        // repeated at the top of the next page. The addition is dropped once the slice itself runs
        // past the total.
        const int slice = y + height <= total ? height + kPdfOverlap : height;
        const QRectF source(0, y, kPdfSliceWidth, slice);
        const QList<QPointer<BaseItemData>> met =
            store ? store->getItemsInRect(source, false, false) : QList<QPointer<BaseItemData>>();
        // White strokes and fills would vanish on the white page, so they turn grey before the
        // slice is rendered. The two are kept in separate lists because an item may be white in
        // one and coloured in the other.
        const ItemColourChanges strokes = findItemsAndChangeColor(white, met, false);
        const ItemColourChanges fills = findItemsAndChangeColor(white, met, true);
        QImage slicePicture(kPdfSliceWidth, slice, QImage::Format_ARGB32);
        slicePicture.fill(white);
        {
            QPainter painter(&slicePicture);
            painter.setRenderHint(QPainter::Antialiasing);
            qInfo() << "render image; size " << slicePicture.size();
            graphics()->render(&painter, QRectF(slicePicture.rect()), source, Qt::KeepAspectRatio);
        }
        QImage pagePicture(kPdfPagePicture, QImage::Format_ARGB32);
        pagePicture.fill(white);
        {
            QPainter painter(&pagePicture);
            painter.setRenderHint(QPainter::Antialiasing);
            // Later pages start the slice at 90; the first starts it at 200 to clear the title at
            // 90 to 140 and the time line at 150 to 175.
            int top = kPdfMargin;
            if (y == 0.0) {
                QFont title = painter.font();
                title.setPixelSize(40);
                painter.setFont(title);
                const QString elided = QFontMetrics(title).elidedText(m_pdfName, Qt::ElideRight, kPdfSliceWidth);
                painter.drawText(QRect(kPdfMargin, 90, kPdfSliceWidth, 50), Qt::AlignLeft, elided);
                if (m_pdfStart != 0.0) {
                    const QDateTime start = QDateTime::fromSecsSinceEpoch(qint64(m_pdfStart));
                    const QDateTime end = QDateTime::fromSecsSinceEpoch(qint64(m_pdfEnd));
                    QFont when = title;
                    when.setPixelSize(20);
                    painter.setFont(when);
                    painter.drawText(QRect(kPdfMargin, 150, kPdfSliceWidth, 25), Qt::AlignLeft,
                                     start.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ')
                                         + start.toString(QStringLiteral("hh:mm")) + QLatin1Char('-')
                                         + end.toString(QStringLiteral("hh:mm")));
                }
                top = 200;
            }
            painter.drawImage(kPdfMargin, top, slicePicture);
            const int bottom = top + slice;
            QFont footer = painter.font();
            footer.setPixelSize(26);
            painter.setFont(footer);
            painter.drawText(QRect(628, bottom + 32, 100, 30), Qt::AlignHCenter | Qt::TextDontClip, kPdfFooter);
            painter.drawText(QRect(758, bottom + 30, 19, 30), Qt::AlignHCenter | Qt::TextDontClip, QString(QChar(0x00B7)));
            painter.drawText(QRect(807, bottom + 30, 27, 30), Qt::AlignHCenter | Qt::TextDontClip, QString::number(page));
        }
        // Window and viewport map the 1462 by 2068 picture onto the canvas, a scale of about 0.54;
        // save and restore keep that mapping to this one draw.
        pdf.save();
        pdf.setWindow(pagePicture.rect());
        pdf.setViewport(canvas);
        pdf.drawImage(0, 0, pagePicture);
        pdf.restore();
        // Undone before any of the exits below, so the board gets its white items back even when
        // newPage() fails.
        changeItemsColor(strokes, false);
        changeItemsColor(fills, true);
        y += height;
        // A last stretch that would reach the total but holds no items gets no page; with items in
        // it, the loop goes on until y reaches the total.
        const bool moreContent =
            store && !store->getItemsInRect(QRectF(0, y, kPdfSliceWidth, height + kPdfOverlap), false, false).isEmpty();
        if (y + height >= total && !moreContent)
            break;
        if (y >= total)
            break;
        ++page;
        if (!writer.newPage()) {
            pdf.end();
            return false;
        }
        height = kPdfLaterSlice;
    }
    return pdf.end();
}

// ---- report picture ----

bool BoardExport::saveTeachingReport(const QString &path, const QColor &background, bool alsoPng,
                                     const QRectF &viewSceneRect) const
{
    qInfo() << "fileName: " << path << "backgroundColor: " << background << alsoPng;
    const double band = viewSceneRect.height() / 3.0;
    const double width = viewSceneRect.width();
    // The negated comparisons also turn away NaN; a band of 0 would keep the scan below from
    // advancing.
    if (!m_scene || !(band > 0.0) || !(width > 0.0)) {
        qWarning() << "fail to save image file: " << path << ", sceneRect" << viewSceneRect;
        return false;
    }
    const auto holdsContent = [&](double top) {
        return !graphics()->items(QRectF(0, top, width, band), Qt::IntersectsItemShape).isEmpty();
    };
    struct Run
    {
        double top;
        int bands;
    };
    QVector<Run> runs;
    double y = 0.0;
    // Collects runs of adjacent bands that hold items. With a view 720 high a band is 240; items
    // at 10 to 470 and 1210 to 1430 give the runs {0, 2} and {1200, 1}. Bands starting at or past
    // kReportScanLimit are not looked at.
    while (y < kReportScanLimit) {
        if (!holdsContent(y)) {
            y += band;
            continue;
        }
        Run run{y, 0};
        while (y < kReportScanLimit && holdsContent(y)) {
            ++run.bands;
            y += band;
        }
        runs.append(run);
    }
    // One empty band goes above each run: the runs {0, 2} and {1200, 1} need 3 * 240 + 2 * 240 =
    // 1200.
    double height = 0.0;
    for (const Run &run : qAsConst(runs))
        height += (run.bands + 1) * band;
    const QSize size(qRound(graphics()->sceneRect().width()), qRound(height));
    // Without runs the height is 0, so a board with no items in reach ends here with no file
    // written.
    if (size.width() < 1 || size.height() < 1) {
        qWarning() << "fail to save image file: " << path << ", width" << size.width() << ", height" << size.height()
                   << ", sceneRect" << graphics()->sceneRect();
        return false;
    }
    // The scene is rendered once on a transparent ground; the PNG keeps that, and the picture for
    // path gets it drawn over the background.
    QImage transparent(size, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    {
        QPainter painter(&transparent);
        painter.setRenderHint(QPainter::Antialiasing);
        double target = 0.0;
        for (const Run &run : qAsConst(runs)) {
            const double runHeight = run.bands * band;
            // Source and target have the same size, so the runs are copied unscaled; in the
            // example they land at y 240 and 960.
            graphics()->render(&painter, QRectF(0, target + band, width, runHeight),
                            QRectF(0, run.top, width, runHeight), Qt::KeepAspectRatio);
            target += runHeight + band;
        }
    }
    if (alsoPng) {
        // report.jpg gives report.png; a name without a dot just gets the ending added.
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        const QString png = (dot < 0 ? path : path.left(dot)) + QStringLiteral(".png");
        if (!writePicture(transparent, png))
            return false;
    }
    QImage opaque(size, QImage::Format_ARGB32);
    opaque.fill(background);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, transparent);
    }
    if (!writePicture(opaque, path) || !QFileInfo::exists(path)) {
        qWarning() << "fail to save image file: " << path;
        return false;
    }
    return true;
}

// ---- white items on white paper ----

ItemColourChanges BoardExport::findItemsAndChangeColor(const QColor &match, const QList<QPointer<BaseItemData>> &items,
                                                       bool fill)
{
    ItemColourChanges changes;
    const quint32 wanted = RgbaColor(match).packed();
    for (const QPointer<BaseItemData> &item : items) {
        if (!item || !isRecolouredKind(item->getItemType()))
            continue;
        const quint32 colour = fill ? item->getFillColorValue() : item->getLineColorValue();
        if (colour != wanted)
            continue;
        // The old colour is noted before it is overwritten, as text such as #ffffff that QColor
        // can parse back.
        changes.append({item, (fill ? item->getFillColor() : item->getLineColor()).name()});
        setItemColour(*item, kPrintGrey, fill);
    }
    return changes;
}

// The fill flag must match the call that made the list. Items deleted meanwhile have a null
// QPointer and are skipped.
void BoardExport::changeItemsColor(const ItemColourChanges &changes, bool fill)
{
    for (const auto &change : changes) {
        if (change.first)
            setItemColour(*change.first, QColor(change.second), fill);
    }
}

} // namespace VyoPainterBase
