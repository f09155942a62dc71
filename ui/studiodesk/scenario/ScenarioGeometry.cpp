/*
 * Converts channel rectangles between the landscape and portrait reference frames by way of a 9:16
 * column centred in the landscape picture.
 */
#include "ScenarioGeometry.h"

#include <QtGlobal>

QSize ScenarioGeometry::referenceFrame(bool portrait)
{
    return portrait ? QSize(720, 1280) : QSize(1280, 720);
}

QRectF ScenarioGeometry::turnReferenceRect(const QRectF &rect, bool intoPortrait)
{
    if (rect.isNull())
        return QRectF();
    // Both orientations as a 720-pixel-high scene area shows them.
    const QRect landscape(QPoint(0, 0), referenceFrame(false));
    // 720 / 16 * 9 gives a column of 405 x 720, and 720 / 405 scales it up to the 720 x 1280
    // frame.
    const QRect column(0, 0, landscape.height() / 16 * 9, landscape.height());
    const qreal toPortrait = qreal(referenceFrame(true).width()) / column.width();
    if (intoPortrait) {
        const QRectF turned = ScenarioGeometry::intoPortrait(rect, landscape, column);
        return QRectF(turned.topLeft() * toPortrait, turned.size() * toPortrait);
    }
    const QRectF inColumn(rect.topLeft() / toPortrait, rect.size() / toPortrait);
    return intoLandscape(inColumn, column, landscape);
}

QRectF ScenarioGeometry::intoPortrait(const QRectF &rect, const QRect &oldView, const QRect &newView)
{
    // Capped first, so the right-edge correction below cannot push x under 0. For (800, 0, 480,
    // 720), width becomes 405, x is 800 - 437 = 363, and the correction brings it to 0.
    const qreal width = qMin(rect.width(), qreal(newView.width()));
    qreal x = rect.x() - (oldView.width() - newView.width()) / 2;
    if (int(x) < 0)
        x = 0;
    if (x + width > newView.width())
        x = newView.width() - width;
    return QRectF(x, rect.y(), width, rect.height());
}

QRectF ScenarioGeometry::intoLandscape(const QRectF &rect, const QRect &oldView, const QRect &newView)
{
    return rect.translated((newView.width() - oldView.width()) / 2, 0);
}
