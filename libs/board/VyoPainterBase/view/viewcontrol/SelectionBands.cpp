/*
 * Draws the two bands of a selection drag and asks the controller which items they cover. A
 * gesture starts one band, moves its end, reads the covered items and then clears, drops or
 * releases the band. Both are held by QPointer, so a deleted band reads as null, and a method
 * called without its band does nothing or answers with an empty value.
 */
#include "SelectionBands.h"

#include "VyoPainterBase/VyoGraphicsScene.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/view/VyoHackamoreRubberBandItem.h"
#include "VyoPainterBase/view/VyoRubberBandItem.h"

namespace VyoPainterBase {

SelectionBands::SelectionBands(VyoGraphicsScene *scene, VyoController *controller, double zValue)
    : m_scene(scene)
    , m_controller(controller)
    , m_zValue(zValue)
{
}

SelectionBands::~SelectionBands()
{
    dropAll();
}

void SelectionBands::startRect(const QPointF &point)
{
    // Deleting null is harmless, and the QPointer turns null by itself, so hasLasso is false from
    // here on. A lasso let go by releaseLasso is no longer held and is not touched.
    delete m_lassoBand.data();
    if (!m_rectBand) {
        m_rectBand = new VyoRubberBandItem;
        m_rectBand->setZValue(m_zValue);
        if (m_scene)
            m_scene->addItem(m_rectBand);
    }
    m_rectBand->setStartPoint(point);
}

void SelectionBands::startLasso(const QPointF &point)
{
    delete m_rectBand.data();
    if (!m_lassoBand) {
        m_lassoBand = new VyoHackamoreRubberBandItem(m_controller);
        m_lassoBand->setZValue(m_zValue);
        if (m_scene)
            m_scene->addItem(m_lassoBand);
    }
    m_lassoBand->start(point);
}

QRectF SelectionBands::extendLasso(const QPointF &point)
{
    if (!m_lassoBand)
        return QRectF();
    m_lassoBand->lineTo(point);
    return m_lassoBand->getBandRect();
}

void SelectionBands::setRectEnd(const QPointF &point)
{
    if (m_rectBand)
        m_rectBand->setEndPoint(point);
}

QList<QPointer<BaseItemData>> SelectionBands::rectCovered() const
{
    if (!m_controller || !m_rectBand)
        return {};
    // A drag up or to the left can give a negative size; a rectangle at (50, 50) sized -30 by -20
    // is searched as (20, 30) sized 30 by 20.
    return m_controller->itemsInRect(m_rectBand->bandRect().normalized(), false);
}

QList<QPointer<BaseItemData>> SelectionBands::lassoCovered(const QPointF &point, bool closePath)
{
    if (!m_lassoBand)
        return {};
    // Closing must come before getPath, so that the path searched includes the closing point.
    if (closePath)
        m_lassoBand->close(point);
    const QPainterPath path = m_lassoBand->getPath();
    if (!m_controller || path.isEmpty())
        return {};
    return m_controller->itemsInPath(path, false);
}

QRectF SelectionBands::rectRepaintRect() const
{
    return m_rectBand ? m_rectBand->repaintRect() : QRectF();
}

QRectF SelectionBands::rectSceneRect() const
{
    return m_rectBand ? m_rectBand->sceneBoundingRect() : QRectF();
}

QRectF SelectionBands::clearRect()
{
    if (!m_rectBand)
        return QRectF();
    m_rectBand->clear();
    return m_rectBand->repaintRect();
}

void SelectionBands::dropRect()
{
    delete m_rectBand.data();
}

QRectF SelectionBands::releaseLasso()
{
    if (!m_lassoBand)
        return QRectF();
    // The local pointer keeps the item reachable after m_lassoBand is emptied; a new lasso can
    // then start while the old one is still showing.
    QPointer<VyoHackamoreRubberBandItem> lasso = m_lassoBand;
    m_lassoBand = nullptr;
    lasso->clearLater();
    return lasso->getBandRect();
}

QRectF SelectionBands::cancelLasso()
{
    if (!m_lassoBand)
        return QRectF();
    // Taken before clearLater, so it is the area of the band as it was still drawn.
    const QRectF area = m_lassoBand->sceneBoundingRect();
    // A lasso already cleared is not told to clear a second time.
    if (!m_lassoBand->isCleared())
        m_lassoBand->clearLater();
    m_lassoBand = nullptr;
    return area;
}

void SelectionBands::dropAll()
{
    delete m_rectBand.data();
    delete m_lassoBand.data();
}

} // namespace VyoPainterBase
