/*
 * Draws through a multisampled surface and cuts the widget's outline to a mask picture. Each
 * resize stretches that picture to the new size and applies its transparency as the widget mask.
 */
#include "VyoOpenGLWidget.h"

#include "vyocommonlib/totalcommon.h"

#include <QBitmap>
#include <QDebug>
#include <QPixmap>

namespace {

const char kMaskPicture[] = ":/resources/scenes/scenemask.png";
const int kCorner = 18;

} // namespace

VyoOpenGLWidget::VyoOpenGLWidget(QWidget *parent)
    : QOpenGLWidget(parent)
{
    QSurfaceFormat surface = format();
    // The format has to be set before the widget is first shown, because the OpenGL context is
    // created from it then.
    surface.setDepthBufferSize(0);
    surface.setStencilBufferSize(0);
    surface.setSamples(4);
    setFormat(surface);
    setAutoFillBackground(false);
}

void VyoOpenGLWidget::resizeEvent(QResizeEvent *event)
{
    QOpenGLWidget::resizeEvent(event);
    // A widget mask does not scale with the widget, so every new size needs its own.
    drawRoundCornerBorder(rect());
}

void VyoOpenGLWidget::drawRoundCornerBorder(const QRect &rect)
{
    qInfo("VyoOpenGLWidget::drawRoundCornerBorder call NinePatch");
    const QImage stretched = totalcommon::NinePatch(QString::fromLatin1(kMaskPicture), kCorner, kCorner, kCorner,
                                                    kCorner, rect.width(), rect.height());
    if (stretched.isNull()) {
        qWarning() << "VyoOpenGLWidget: no corner mask for" << rect.size() << "; the widget stays unmasked";
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(stretched);
    setAutoFillBackground(true);
    setMask(pixmap.mask());
}
