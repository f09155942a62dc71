/*
 * Renders a caption into a transparent picture and sends the engine the band of rows that holds
 * its ink. A change of size or text first renders, which sets picture, band and changed mark, and
 * then sends. The item paints nothing itself, and calls that change nothing return before either
 * step.
 */
#include "vyoGraphicsSubtitleItem.h"

#include "studiodesk/storyboard/CurrentSceneSubtitleLayout.h"
#include "vyoimage/OpenglImageManager.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

vyoGraphicsSubtitleItem::vyoGraphicsSubtitleItem(QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setZValue(kZValue);
}

vyoGraphicsSubtitleItem::~vyoGraphicsSubtitleItem() = default;

QRectF vyoGraphicsSubtitleItem::boundingRect() const
{
    return QRectF(getOutputRect());
}

void vyoGraphicsSubtitleItem::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
}

// Storing the ids sends nothing; a caption rendered earlier goes out with the next
// sendSubtitleFrame.
void vyoGraphicsSubtitleItem::setFilterIds(int sceneFilterId, int channelId)
{
    m_sceneFilterId = sceneFilterId;
    m_channelId = channelId;
}

void vyoGraphicsSubtitleItem::setOutputSize(int width, int height)
{
    if (width <= 0 || height <= 0 || (width == m_width && height == m_height))
        return;
    // boundingRect is derived from the size, so the scene has to be told before the fields change.
    prepareGeometryChange();
    m_width = width;
    m_height = height;
    renderSubtitle();
    sendSubtitleFrame();
}

void vyoGraphicsSubtitleItem::setSubtitleText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == m_text)
        return;
    m_text = trimmed;
    renderSubtitle();
    sendSubtitleFrame();
}

void vyoGraphicsSubtitleItem::clearSubtitle()
{
    // Without a caption there is nothing to wipe, so no further transparent band is sent.
    if (m_text.isEmpty())
        return;
    m_text.clear();
    renderSubtitle();
    sendSubtitleFrame();
}

// Shadow, outline, then the white fill, the pens growing with the output.
void vyoGraphicsSubtitleItem::renderSubtitle()
{
    m_picture = QImage(m_width, m_height, QImage::Format_RGBA8888);
    m_picture.fill(Qt::transparent);
    m_bChanged = true;
    if (m_text.isEmpty()) {
        // The band last shown goes out transparent.
        m_band = m_band.isEmpty() ? QRect(0, m_height - 2, m_width, 2) : m_band & getOutputRect();
        m_bandPicture = m_picture.copy(m_band);
        return;
    }
    const CurrentSceneSubtitleLayout layout(QSize(m_width, m_height));
    const double s = layout.subtitleScale();
    const QPainterPath path = layout.subtitleTextPath(m_text);
    // The minimums keep the edges visible on small outputs. At scale 1 the shadow pen is 5 and the
    // drop 2, so the ink below grows by 4.5 above the path and 6.5 beneath it.
    const double shadowPen = std::max(3.0, 5 * s);
    const double shadowDrop = std::max(1.0, 2 * s);
    QPainter painter(&m_picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QColor shadow(0, 0, 0, 105);
    painter.setPen(QPen(shadow, shadowPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(shadow);
    painter.drawPath(path.translated(0, shadowDrop));
    const QColor outline(0, 0, 0, 190);
    painter.setPen(QPen(outline, std::max(1.5, 3 * s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(outline);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(path);
    painter.end();
    // The ink reaches half the shadow's pen beyond the path, and its drop
    // below; two pixels more for antialiasing, rows kept even.
    const QRectF ink = path.boundingRect().adjusted(0, -shadowPen / 2 - 2, 0, shadowPen / 2 + shadowDrop + 2);
    // Top rounds down and bottom rounds up to even rows: ink from 601.3 to 650.2 gives 600 and
    // 652, a band 52 rows high. Both are held within the picture.
    const int top = std::max(0, int(std::floor(ink.top())) & ~1);
    const int bottom = std::min(m_height, (int(std::ceil(ink.bottom())) + 1) & ~1);
    m_band = QRect(0, top, m_width, std::max(2, bottom - top)) & getOutputRect();
    m_bandPicture = m_picture.copy(m_band);
}

// The first hand-over after a render is marked changed, the repeats are not.
void vyoGraphicsSubtitleItem::sendSubtitleFrame()
{
    // Returning here leaves m_bChanged set, so a render made before the ids are known is still
    // marked changed when it first goes out.
    if (m_sceneFilterId < 0 || m_channelId < 0 || m_bandPicture.isNull())
        return;
    OpenglImageManager::instance()->sendChannelFrame(m_sceneFilterId, m_channelId, m_bandPicture, false, m_bChanged,
                                                     false);
    m_bChanged = false;
}
