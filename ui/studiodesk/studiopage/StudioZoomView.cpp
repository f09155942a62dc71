#include "StudioZoomView.h"

#include "studiodesk/FloatLeftContainer.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

const int kFloatContainerWidth = 230;
const int kBrandButtonTop = 140;
const char kZoomViewResourceDir[] = ":/surface/resources/surface/zoomview";

} // namespace

StudioZoomView::StudioZoomView(const Widgets &widgets)
    : m_widgets(widgets)
{
}

QPushButton *StudioZoomView::createBrandButton(QWidget *page)
{
    auto *button = new QPushButton(page);
    button->setObjectName(QStringLiteral("brandButton"));
    button->setFixedSize(46, 48);
    button->setStyleSheet(QStringLiteral("QPushButton{background:transparent; image:url(%1/brand.svg);} \n"
                                         "QPushButton:hover{background:transparent; image:url(%1/brand_hover.svg);}")
                              .arg(QLatin1String(kZoomViewResourceDir)));
    button->setCursor(Qt::PointingHandCursor);
    button->hide();
    return button;
}

FloatLeftContainer *StudioZoomView::createContainer(QWidget *page)
{
    auto *container = new FloatLeftContainer(page);
    container->setObjectName(QStringLiteral("FloatLeftContainer"));
    container->hide();
    return container;
}

bool StudioZoomView::containsGlobal(const QWidget *widget, const QPoint &globalPos)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(globalPos);
}

void StudioZoomView::apply(bool zoomIn, QWidget *helpButton)
{
    QWidget *left = m_widgets.leftPane;
    if (zoomIn) {
        if (helpButton)
            helpButton->hide();
        left->hide();
        m_widgets.row->removeWidget(left);
        m_widgets.container->addContentWidget(left);
        left->show();
        m_widgets.brandButton->show();
        placeBrandButton();
        return;
    }
    m_widgets.brandButton->hide();
    m_widgets.container->hide();
    left->hide();
    m_widgets.container->removeContentWidget(left);
    m_widgets.row->insertWidget(0, left);
    left->show();
    if (helpButton)
        helpButton->show();
}

void StudioZoomView::placeBrandButton()
{
    QPushButton *brand = m_widgets.brandButton;
    if (!brand->isVisible())
        return;
    brand->setGeometry(0, kBrandButtonTop, brand->width(), brand->height());
    brand->raise();
}

void StudioZoomView::showContainer()
{
    m_widgets.brandButton->hide();
    m_widgets.container->show();
    m_widgets.container->raise();
    placeContainer();
}

// The container reaches past the page's edges so its own border stays outside.
void StudioZoomView::placeContainer()
{
    if (!m_widgets.container->isVisible())
        return;
    m_widgets.container->resize(kFloatContainerWidth, m_widgets.page->height() + 20);
    m_widgets.container->move(-9, -6);
}

void StudioZoomView::closeOnPress(const QPoint &globalPos)
{
    if (!m_widgets.container->isVisible() || containsGlobal(m_widgets.container, globalPos))
        return;
    m_widgets.container->hide();
    m_widgets.brandButton->show();
    m_widgets.brandButton->raise();
    placeBrandButton();
}
