/*
 * Paints the whole dialog background itself, either from a cached nine-patch pixmap or as a plain
 * rounded shape. The image path and borders are fixed at construction, which leaves the dialog's
 * size as the only thing that can make the cache stale.
 */
#include "widgets/BaseMoveDialogWithBackImage.h"

#include "totalcommon.h"

#include <QPainter>

namespace {
const QColor kFallbackColour(QStringLiteral("#FFFFFF"));
}

BaseMoveDialogWithBackImage::BaseMoveDialogWithBackImage(const QString &imagePath, int border, bool canMove,
                                                         bool dialogWindow, QWidget *parent)
    : BaseMoveDialogWithBackImage(imagePath, border, border, border, border, canMove, dialogWindow, parent)
{
}

// Passes true for the base's translucent background, so pixels left unpainted, such as those
// outside rounded corners, stay see-through.
BaseMoveDialogWithBackImage::BaseMoveDialogWithBackImage(const QString &imagePath, int left, int top, int right,
                                                         int bottom, bool canMove, bool dialogWindow,
                                                         QWidget *parent)
    : BaseMoveDialog(parent, canMove, true, dialogWindow)
    , m_imagePath(imagePath)
    , m_topBorder(top)
    , m_leftBorder(left)
    , m_rightBorder(right)
    , m_bottomBorder(bottom)
{
}

// Does not call the base handler, so a style sheet background set on the dialog itself is not
// drawn here.
void BaseMoveDialogWithBackImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_imagePath.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kFallbackColour);
        painter.drawRoundedRect(rect(), m_topBorder, m_topBorder, Qt::AbsoluteSize);
        return;
    }
    // The nine-patch is rebuilt only when the size changes.
    if (m_background.width() != width() || m_background.height() != height())
        m_background = QPixmap::fromImage(totalcommon::NinePatch(m_imagePath, m_leftBorder, m_topBorder,
                                                                 m_rightBorder, m_bottomBorder, width(), height()));
    // The first paint always builds the pixmap, as a null one measures 0 x 0. Later, going from
    // 400 x 300 to 420 x 300 rebuilds it, while a repaint at the same size reuses it.
    painter.drawPixmap(rect(), m_background);
}
