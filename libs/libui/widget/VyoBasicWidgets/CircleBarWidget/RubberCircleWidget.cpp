/*
 * Stacks the eraser's child widgets on one centre and switches between the tab and the full
 * choice. The children's signals are passed on as this widget's own, so the owner connects only
 * here. After each switch the mask is rebuilt from the children that are showing.
 */
#include "RubberCircleWidget.h"

#include "RubberClearWidget.h"
#include "RubberExtend.h"
#include "RubberSizeSector.h"
#include "SectorPattern.h"

RubberCircleWidget::RubberCircleWidget(double outerRadius, double innerRadius, double widgetRadius, double scale,
                                       int showText, bool showClear, QWidget *parent)
    : QWidget(parent)
{
    // This sets the size, so it must come before the centre is taken for placing the children.
    SectorPattern::setUpWidget(this, widgetRadius);
    const QPoint centre = rect().center();
    m_sizeSector = new RubberSizeSector(outerRadius, innerRadius, widgetRadius, scale, this);
    m_extend = new RubberExtend(70 * scale, 60 * scale, widgetRadius, scale, this);
    m_sizeSector->setObjectName(QStringLiteral("sizeSector"));
    m_extend->setObjectName(QStringLiteral("extendTab"));
    for (QWidget *child : QList<QWidget *>{m_sizeSector, m_extend})
        child->move(centre - child->rect().center());
    connect(m_sizeSector, &RubberSizeSector::rubberChanged, this, &RubberCircleWidget::rubberChanged);
    connect(m_extend, &RubberExtend::extend, this, &RubberCircleWidget::showRubberWidget);
    connect(m_sizeSector, &RubberSizeSector::track, this, &RubberCircleWidget::track);
    // Without the clear sector m_clearWidget stays null, hence the checks in the other methods and
    // a null result from clearWidget.
    if (showClear) {
        m_clearWidget = new RubberClearWidget(outerRadius, innerRadius, widgetRadius, scale, showText, this);
        m_clearWidget->move(centre - m_clearWidget->rect().center());
        connect(m_clearWidget, &RubberClearWidget::rubberChanged, this,
                [this](BoardToolType::EraserType eraser) { emit rubberChanged(int(eraser)); });
        connect(m_clearWidget, &RubberClearWidget::track, this, &RubberCircleWidget::track);
    }
    setMask(childrenRegion());
}

RubberClearWidget *RubberCircleWidget::clearWidget() const
{
    return m_clearWidget;
}

void RubberCircleWidget::showExtendOnly()
{
    if (m_clearWidget)
        m_clearWidget->hide();
    if (m_sizeSector)
        m_sizeSector->hide();
    if (m_extend)
        m_extend->show();
    show();
    // childrenRegion leaves out hidden children, so it has to be read after the show and hide
    // calls; an older mask would cut off the tab.
    setMask(childrenRegion());
}

void RubberCircleWidget::showExpanded()
{
    if (m_clearWidget)
        m_clearWidget->show();
    if (m_sizeSector)
        m_sizeSector->show();
    if (m_extend)
        m_extend->hide();
    show();
    setMask(childrenRegion());
}

void RubberCircleWidget::setMoved(bool moved)
{
    if (m_extend)
        m_extend->setMoved(moved);
}

void RubberCircleWidget::setRubberButton(QObject *button)
{
    if (m_clearWidget)
        m_clearWidget->setRubberButton(button);
}
