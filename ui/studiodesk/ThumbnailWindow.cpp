#include "ThumbnailWindow.h"

#include <QPainter>

namespace {

// Width of the background's frame on every side.
constexpr int kFrame = 16;

} // namespace

ThumbnailWindow::ThumbnailWindow(const QSize &pictureArea, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/surface/resources/surface/common/operation_bg.png"), kFrame,
                                  false, true, parent)
    , m_pictureArea(pictureArea)
{
    setFixedSize(pictureArea.width() + 2 * kFrame, pictureArea.height() + 2 * kFrame);
    setWindowFlags(windowFlags() | Qt::Tool);
    setAttribute(Qt::WA_DeleteOnClose);
}

void ThumbnailWindow::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

void ThumbnailWindow::paintEvent(QPaintEvent *event)
{
    BaseMoveDialogWithBackImage::paintEvent(event);
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Centred across the picture area, aligned to its top; a wider picture starts left of it.
    const int left = kFrame + (m_pictureArea.width() - m_pixmap.width()) / 2;
    painter.drawPixmap(QRect(left, kFrame, m_pixmap.width(), m_pixmap.height()), m_pixmap);
}
