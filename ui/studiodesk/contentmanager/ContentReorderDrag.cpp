/*
 * Shows a drag in progress: a faded snapshot of the row moves inside the host while a thin line
 * marks the landing place. begin() creates the snapshot, followPointer() moves it and re-aims the
 * line, and finish() turns the line's height into a list index and lets go of both. Rows and host
 * are compared through screen coordinates, so the rows may have other parents than the host. The
 * two guarded pointers tell whether a picture or a line exists, and the clamp side carries over
 * from one move to the next.
 */
#include "ContentReorderDrag.h"

#include "studiodesk/channelmanager/DragWindow.h"

#include <QDebug>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>

namespace {

// The picture keeps 204/255 of the row's opacity.
const int kDragPictureAlpha = 204;
const char kDropLineStyle[] =
    "QFrame#line \n{\n   max-height:1px;\n   border:none; \n   border-bottom:1px solid #303B75; \n}";

} // namespace

ContentReorderDrag::ContentReorderDrag(QWidget *host)
    : m_host(host)
{
}

DragWindow *ContentReorderDrag::window() const
{
    return m_window;
}

QFrame *ContentReorderDrag::line() const
{
    return m_line;
}

QPixmap ContentReorderDrag::grabPixmap(QWidget *row, int radius)
{
    if (!row)
        return QPixmap();
    QPixmap picture(row->size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Source mode copies the grab's pixels, alpha included, instead of blending them; the clip
    // leaves the corners transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QPixmap grab = row->grab();
    QPainterPath corners;
    corners.addRoundedRect(QRectF(picture.rect()), radius, radius, Qt::AbsoluteSize);
    painter.setClipPath(corners);
    painter.drawPixmap(0, 0, grab);
    painter.setClipping(false);
    // DestinationIn scales the alpha already there: an opaque pixel drops from 255 to 204, a
    // clipped corner stays at 0.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(picture.rect(), QColor(0, 0, 0, kDragPictureAlpha));
    painter.end();
    return picture;
}

// The row must not be null here, although grabPixmap() accepts null. The first place is not
// clamped, and the side is reset so that the first move is not held back by an earlier drag.
void ContentReorderDrag::begin(QWidget *row, const QPoint &movePos)
{
    if (!m_window)
        m_window = new DragWindow(m_host);
    m_window->setPixmap(grabPixmap(row, 4));
    const QPoint place = m_host->mapFromGlobal(row->mapToGlobal(QPoint(0, 0))) + movePos;
    m_window->show();
    m_window->move(place);
    m_window->raise();
    m_clampSide = NoSide;
}

// Writes side only when an edge holds the picture, so callers set it to NoSide first. The vertical
// tests run last: in a corner Top or Bottom is reported, not Left or Right.
QPoint ContentReorderDrag::clamped(const QPoint &movePos, Side *side) const
{
    QPoint p = m_window->pos() + movePos;
    const QRect bounds = m_host->rect();
    const int w = m_window->width();
    const int h = m_window->height();
    if (p.x() < bounds.left()) {
        p.setX(bounds.left());
        *side = Left;
    }
    // QRect::right() is the last pixel inside, not the width: in a host 200 wide it is 199, and a
    // picture 80 wide stops at x 119.
    if (p.x() + w > bounds.right()) {
        p.setX(bounds.right() - w);
        *side = Right;
    }
    if (p.y() < bounds.top()) {
        p.setY(bounds.top());
        *side = Top;
    }
    if (p.y() + h > bounds.bottom()) {
        p.setY(bounds.bottom() - h);
        *side = Bottom;
    }
    return p;
}

QRect ContentReorderDrag::rectAfterMove(const QPoint &movePos) const
{
    if (!m_window)
        return QRect();
    Side side = NoSide;
    const QRect rect(clamped(movePos, &side), m_window->size());
    qInfo() << "drag rect is :" << rect;
    return rect;
}

// A picture held back at an edge follows again only once the pointer is
// back over it on that side.
void ContentReorderDrag::followPointer(const QPoint &delta, const QPoint &globalPos, const QList<QWidget *> &rows,
                                       int targetCount)
{
    if (!m_window)
        return;
    const QRect after = rectAfterMove(delta);
    const QRect now = m_window->geometry();
    const QPoint p = m_host->mapFromGlobal(globalPos);
    // A step that would leave the pointer outside the clamped picture is dropped whole; its delta
    // is not made up later.
    if (!after.contains(p))
        return;
    const bool back = (m_clampSide == Left && p.x() >= now.left()) || (m_clampSide == Right && p.x() <= now.right())
                      || (m_clampSide == Top && p.y() >= now.top()) || (m_clampSide == Bottom && p.y() <= now.bottom())
                      || m_clampSide == NoSide;
    if (back)
        moveWindowBy(delta, rows, targetCount);
}

void ContentReorderDrag::moveWindowBy(const QPoint &delta, const QList<QWidget *> &rows, int targetCount)
{
    m_clampSide = NoSide;
    m_window->move(clamped(delta, &m_clampSide));
    // A purely sideways step has a delta y of 0 and so counts as downward.
    updateLine(delta.y() < 0, rows, targetCount);
}

void ContentReorderDrag::updateLine(bool upward, const QList<QWidget *> &rows, int targetCount)
{
    if (!m_line) {
        m_line = new QFrame(m_host);
        m_line->setObjectName(QStringLiteral("line"));
        m_line->setFixedSize(m_host->width(), 1);
        m_line->setStyleSheet(QLatin1String(kDropLineStyle));
    }
    QWidget *target = lineTarget(upward, rows, targetCount);
    // Without a target the line keeps its last place, or stays hidden if it never had one.
    if (!target)
        return;
    // The line takes the target's top edge going up and its bottom edge going down: for a row at
    // 100 with height 40, that is 100 or 140.
    int y = m_host->mapFromGlobal(target->mapToGlobal(QPoint(0, 0))).y();
    if (!upward)
        y += target->height();
    if (y < 0)
        return;
    m_line->setGeometry(0, y, m_line->width(), m_line->height());
    m_line->show();
    m_line->stackUnder(m_window);
}

// Upward: the highest row whose top is not above the picture's top; downward:
// the lowest row whose bottom is not below the picture's bottom.
QWidget *ContentReorderDrag::lineTarget(bool upward, const QList<QWidget *> &rows, int targetCount) const
{
    const int count = qMin(targetCount, rows.size());
    const int windowTop = m_window->mapToGlobal(QPoint(0, 0)).y();
    const int windowBottom = m_window->mapToGlobal(QPoint(0, m_window->height())).y();
    QWidget *target = nullptr;
    if (upward) {
        for (int i = count - 1; i >= 0; --i) {
            // Stopping at the first miss relies on the rows being in list order. With tops at 0,
            // 40 and 80 and the picture's top at 30, rows 2 and 1 pass, row 0 stops the loop, and
            // row 1 is the target.
            if (rows.at(i)->mapToGlobal(QPoint(0, 0)).y() < windowTop)
                break;
            target = rows.at(i);
        }
        return target;
    }
    for (int i = 0; i < count; ++i) {
        if (rows.at(i)->mapToGlobal(QPoint(0, rows.at(i)->height())).y() > windowBottom)
            break;
        target = rows.at(i);
    }
    return target;
}

// A line never placed (no move found a target) names no place.
int ContentReorderDrag::finish(const QList<QWidget *> &rows, int targetCount)
{
    int index = -1;
    // isHidden() asks about the line itself, so a line created but never shown gives -1.
    if (m_line && !m_line->isHidden()) {
        const int y = m_line->y();
        const int count = qMin(targetCount, rows.size());
        index = count;
        for (int i = 0; i < count; ++i) {
            const QWidget *row = rows.at(i);
            // The test is strict, so a line on a shared edge belongs to the lower row. With three
            // rows 40 high from 0, a line at 40 gives index 1, and one at 120 passes them all and
            // gives 3, the place after the last target.
            if (y < m_host->mapFromGlobal(row->mapToGlobal(QPoint(0, 0))).y() + row->height()) {
                index = i;
                break;
            }
        }
    }
    if (m_line)
        m_line->deleteLater();
    m_line = nullptr;
    if (m_window)
        m_window->close();
    // Cleared so that the next begin() makes a new picture and verticalRange() reports none.
    m_window = nullptr;
    return index;
}

bool ContentReorderDrag::verticalRange(int &top, int &bottom) const
{
    if (!m_window)
        return false;
    top = m_window->mapToGlobal(QPoint(0, 0)).y();
    bottom = m_window->mapToGlobal(QPoint(0, m_window->height())).y();
    return true;
}
