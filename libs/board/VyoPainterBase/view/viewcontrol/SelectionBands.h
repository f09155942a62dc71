#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>

class VyoViewControlTestAccess;

namespace VyoPainterBase {

class BaseItemData;
class VyoController;
class VyoGraphicsScene;
class VyoHackamoreRubberBandItem;
class VyoRubberBandItem;

// The rubber bands of a selection gesture: the rectangle band and the
// lasso, put into the scene on first use, one at a time. They stand alone
// because they only draw and answer what they cover; what becomes selected
// is the view control's rule. Interface thread only.
class SelectionBands
{
public:
    SelectionBands(VyoGraphicsScene *scene, VyoController *controller, double zValue);
    ~SelectionBands();
    SelectionBands(const SelectionBands &) = delete;
    SelectionBands &operator=(const SelectionBands &) = delete;

    bool hasRect() const { return !m_rectBand.isNull(); }
    bool hasLasso() const { return !m_lassoBand.isNull(); }
    // Each drops the other band.
    void startRect(const QPointF &point);
    void startLasso(const QPointF &point);
    // The lasso's area to repaint; null without a lasso.
    QRectF extendLasso(const QPointF &point);
    void setRectEnd(const QPointF &point);
    // The items in the normalised rectangle band; none without one.
    QList<QPointer<BaseItemData>> rectCovered() const;
    // Closes the lasso at the point when asked; the items inside its path.
    QList<QPointer<BaseItemData>> lassoCovered(const QPointF &point, bool closePath);
    QRectF rectRepaintRect() const;
    QRectF rectSceneRect() const;
    // Empties the rectangle band; the area it leaves.
    QRectF clearRect();
    void dropRect();
    // The lasso shows a moment longer, then removes itself; the area it
    // covers.
    QRectF releaseLasso();
    // Lets the lasso go without selecting; the area it covered.
    QRectF cancelLasso();
    void dropAll();

private:
    friend class ::VyoViewControlTestAccess;

    QPointer<VyoGraphicsScene> m_scene;
    QPointer<VyoController> m_controller;
    double m_zValue;
    QPointer<VyoRubberBandItem> m_rectBand;
    QPointer<VyoHackamoreRubberBandItem> m_lassoBand;
};

} // namespace VyoPainterBase
