#include "CustomImageNodeWidget.h"

#include "renderlog/OcuviRenderLog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const char kPlaceholderFolder[] = ":/res/resources/newui/spec/";
const char kNodeBackground[] = ":/res/resources/newui/spec/source_back.png";

} // namespace

// Every node is of kind 0 so far; the outer radius belongs to other kinds.
CustomImageNodeWidget::CustomImageNodeWidget(const QString &imagePath, const QSize &size, int /*nodeKind*/,
                                             int border, int cornerRadius, int /*outerRadius*/, QWidget *parent)
    : QWidget(parent)
    , m_strImagePath(imagePath)
    , m_nodeSize(size)
    , m_iBorder(border)
    , m_iCornerRadius(cornerRadius)
{
    setFixedSize(size);
    updatePixmap(false);
}

bool CustomImageNodeWidget::isDefaultImage(const QString &path)
{
    return path.contains(QLatin1String(kPlaceholderFolder));
}

void CustomImageNodeWidget::setImagePath(const QString &path)
{
    m_strImagePath = path;
    updatePixmap(false);
    update();
}

void CustomImageNodeWidget::setSelected(bool selected)
{
    m_bSelected = selected;
    update();
}

void CustomImageNodeWidget::setThumbnailImage(const QImage &picture)
{
    const OcuviRenderLog::Scope trace("thumbnail.store", this, -1, -1);
    trace.image("input", picture);
    m_storedImage = picture;
    updatePixmap(true);
    trace.mark("stored.pixmapKey", m_pixmap.cacheKey());
    update();
}

void CustomImageNodeWidget::updatePixmap(bool fromStoredImage)
{
    if (!fromStoredImage && m_strImagePath.isEmpty())
        return;
    const QImage source = fromStoredImage ? m_storedImage : QImage(m_strImagePath);
    if (source.isNull())
        return;
    const bool fits = source.width() <= m_nodeSize.width() && source.height() <= m_nodeSize.height();
    if (fits && isDefaultImage(m_strImagePath) && !fromStoredImage) {
        m_pixmap = QPixmap::fromImage(source);
        return;
    }
    m_pixmap = coverRounded(source);
}

// Scales the picture to cover the node, cuts the overflow equally at both ends
// and clips it to the node's rounded rectangle.
QPixmap CustomImageNodeWidget::coverRounded(const QImage &source) const
{
    const int w = m_nodeSize.width();
    const int h = m_nodeSize.height();
    if (w <= 0 || h <= 0)
        return QPixmap();
    QSize scaled;
    if (double(source.width()) / w > double(source.height()) / h)
        scaled = QSize(int(double(source.width()) * h / source.height()), h);
    else
        scaled = QSize(w, int(double(source.height()) * w / source.width()));
    const QImage covered = source.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QRect cut((scaled.width() - w) / 2, (scaled.height() - h) / 2, w, h);

    QImage result(w, h, QImage::Format_RGBA8888);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, w, h), m_iCornerRadius, m_iCornerRadius);
    painter.setClipPath(clip);
    painter.drawImage(QPoint(0, 0), covered, cut);
    painter.end();
    return QPixmap::fromImage(result);
}

void CustomImageNodeWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_ptPress = event->pos();
    event->ignore();
}

void CustomImageNodeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
    if (event->button() != Qt::LeftButton)
        return;
    if ((event->pos() - m_ptPress).manhattanLength() < QApplication::startDragDistance())
        emit signalItemClicked(m_iIndex, !m_bSelected);
}

void CustomImageNodeWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}

// The node's background, then the picture: centred when it is smaller than
// the node both ways, else stretched over it.
void CustomImageNodeWidget::paintEvent(QPaintEvent *)
{
    const OcuviRenderLog::Scope trace("thumbnail.paint", this, -1, -1);
    trace.mark("pixmapKey", m_pixmap.cacheKey());
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect area(m_iBorder, m_iBorder, m_nodeSize.width(), m_nodeSize.height());
    const QPixmap background(QString::fromLatin1(kNodeBackground));
    if (!background.isNull())
        painter.drawPixmap(area, background);
    if (m_pixmap.isNull())
        return;
    if (m_pixmap.width() < area.width() && m_pixmap.height() < area.height()) {
        painter.drawPixmap(area.left() + (area.width() - m_pixmap.width()) / 2,
                           area.top() + (area.height() - m_pixmap.height()) / 2, m_pixmap);
        return;
    }
    painter.drawPixmap(area, m_pixmap);
}
