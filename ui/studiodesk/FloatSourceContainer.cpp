/*
 * Stacks a content row over a one-pixel line and lets a collapse button float above both. The
 * button is in no layout, so placeCollapseButton() puts it in its corner again after a resize and
 * after new content arrives. A click changes nothing here; it goes out as a hub signal.
 */
#include "FloatSourceContainer.h"

#include "studiodesk/BridgeConnector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

FloatSourceContainer::FloatSourceContainer(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pContentLayout = new QHBoxLayout;
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    m_pContentLayout->setSpacing(0);
    layout->addLayout(m_pContentLayout);
    auto *line = new QFrame(this);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("QFrame{ max-height:1px; border:none; border-bottom:1px solid #E3E5E7;}"));
    layout->addWidget(line);

    m_pCollapseBtn = new QPushButton(this);
    m_pCollapseBtn->setObjectName(QStringLiteral("collapseButton"));
    m_pCollapseBtn->setFixedSize(32, 32);
    m_pCollapseBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent; image:url(:/surface/resources/surface/zoomview/collapse_normal.svg);} \n"
        "QPushButton:hover{background:transparent; image:url(:/surface/resources/surface/zoomview/collapse_hover.svg);}"));
    m_pCollapseBtn->setCursor(Qt::PointingHandCursor);
    connect(m_pCollapseBtn, &QPushButton::clicked, this,
            []() { emit BridgeConnector::getInstance()->signalHideSourceContainer(); });
    placeCollapseButton();
}

void FloatSourceContainer::setContentWidget(QWidget *widget)
{
    // A widget that becomes a child here lands on top of its siblings, so the button has to be
    // raised again afterwards.
    m_pContentLayout->addWidget(widget);
    placeCollapseButton();
}

void FloatSourceContainer::removeContentWidget(QWidget *widget)
{
    // A widget that is not in the row is left alone. One that is removed leaves only the layout
    // and keeps its parent.
    if (!widget || m_pContentLayout->indexOf(widget) < 0)
        return;
    m_pContentLayout->removeWidget(widget);
}

void FloatSourceContainer::placeCollapseButton()
{
    // The margin is 8 pixels at the right and top: in a panel 400 wide the 32-pixel button starts
    // at 400 - 32 - 8 = 360.
    m_pCollapseBtn->setGeometry(width() - m_pCollapseBtn->width() - 8, 8, m_pCollapseBtn->width(),
                                m_pCollapseBtn->height());
    m_pCollapseBtn->raise();
}

void FloatSourceContainer::resizeEvent(QResizeEvent *event)
{
    placeCollapseButton();
    QWidget::resizeEvent(event);
}

void FloatSourceContainer::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), QColor(0xF5, 0xF6, 0xF7));
    painter.end();
    QWidget::paintEvent(event);
}
