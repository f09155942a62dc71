/*
 * Keeps a picture of the board and the stroke items drawn over it, and decides whether repainting
 * those alone still gives the right result. After begin, strokes enter through join; noteRepaint
 * collects the areas they are expected to change, and noteChanged compares these with what the
 * scene reports. A mismatch calls end, which empties the picture and so makes isActive false.
 * While the layer holds, paint composes an area of the board's picture and show copies that
 * picture to the widget.
 */
#include "BoardLiveLayer.h"

#include <QGraphicsObject>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionGraphicsItem>
#include <QWidget>

#include <algorithm>

namespace VyoPainterBase {

namespace {

// Qt widens the areas it reports where they are thin.
const qreal kReportSlack = 1.0;

} // namespace

void BoardLiveLayer::begin(const QImage &beneath, int sceneItemCount)
{
    // Drops the strokes and expected areas of an earlier run, which do not belong over the new
    // picture.
    end();
    m_beneath = beneath;
    m_sceneItemCount = sceneItemCount;
}

bool BoardLiveLayer::join(QGraphicsObject *item, const QList<QGraphicsItem *> &sceneItems)
{
    if (!item) {
        end();
        return false;
    }
    if (!isActive())
        return false;
    for (QGraphicsItem *other : sceneItems) {
        // Only a strictly lower z value counts as beneath. An item with the same z as the stroke
        // ends the layer unless it is itself a live stroke, since equal values do not settle which
        // is on top.
        if (other == item || !other->isVisible() || other->zValue() < item->zValue())
            continue;
        const bool live = std::any_of(m_items.cbegin(), m_items.cend(), [other](const QPointer<QGraphicsObject> &stroke) {
            return static_cast<QGraphicsItem *>(stroke.data()) == other;
        });
        if (!live) {
            end();
            return false;
        }
    }
    m_items.append(item);
    // Keeps the count comparable with the scene's total in checkItems: begun at 40 items, the
    // layer expects 42 after two strokes have joined.
    ++m_sceneItemCount;
    // Its appearing is reported as its own area.
    m_expected |= item->sceneBoundingRect();
    return true;
}

void BoardLiveLayer::end()
{
    m_beneath = QImage();
    m_items.clear();
    m_expected = QRectF();
}

void BoardLiveLayer::checkItems(int sceneItemCount)
{
    if (!isActive())
        return;
    // The QPointer turns null when a stroke's item is deleted, so deletion, removal from the scene
    // and hiding are all caught here.
    const bool shown = std::all_of(m_items.cbegin(), m_items.cend(), [](const QPointer<QGraphicsObject> &stroke) {
        return stroke && stroke->scene() && stroke->isVisible();
    });
    if (!shown || sceneItemCount != m_sceneItemCount)
        end();
}

void BoardLiveLayer::noteRepaint(const QRectF &sceneArea)
{
    if (!isActive())
        return;
    if (!m_inputRunning) {
        end();
        return;
    }
    m_expected |= sceneArea;
}

void BoardLiveLayer::noteChanged(const QList<QRectF> &sceneAreas)
{
    if (!isActive())
        return;
    // An expected area from (10, 10) sized 20 x 20 accepts reports within (9, 9) sized 22 x 22.
    const QRectF expected = m_expected.adjusted(-kReportSlack, -kReportSlack, kReportSlack, kReportSlack);
    // Each report uses up the expectation, so an area the strokes repainted earlier cannot excuse
    // a later change by something else.
    m_expected = QRectF();
    const bool theirs = std::all_of(sceneAreas.cbegin(), sceneAreas.cend(),
                                    [&expected](const QRectF &area) { return expected.contains(area); });
    if (!theirs)
        end();
}

void BoardLiveLayer::paint(QImage &picture, const QRect &area, const QTransform &sceneToPicture,
                           QWidget *widget) const
{
    QPainter painter(&picture);
    // Source mode replaces the pixels, alpha included; blending would let the strokes painted last
    // time show through where the picture beneath is translucent. The strokes themselves then need
    // SourceOver.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), m_beneath, area);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRect(area);
    for (const QPointer<QGraphicsObject> &item : m_items) {
        if (!item || !item->isVisible())
            continue;
        const QTransform toPicture = item->sceneTransform() * sceneToPicture;
        QStyleOptionGraphicsItem option;
        option.state = QStyle::State_Enabled;
        // The exposed rectangle must be in item coordinates, so the picture area is mapped back
        // through the inverse transform and cut to the item's bounds. A stroke outside the area
        // comes out empty and is skipped.
        option.exposedRect = toPicture.inverted().mapRect(QRectF(area)) & item->boundingRect();
        if (option.exposedRect.isEmpty())
            continue;
        painter.save();
        painter.setTransform(toPicture);
        painter.setOpacity(item->effectiveOpacity());
        item->paint(&painter, &option, widget);
        painter.restore();
    }
}

bool BoardLiveLayer::show(QWidget *widget, const QImage &picture, const QRegion &region) const
{
    if (!isActive() || picture.size() != widget->size())
        return false;
    QPainter painter(widget);
    for (const QRect &rect : region)
        painter.drawImage(rect.topLeft(), picture, rect);
    return true;
}

} // namespace VyoPainterBase
