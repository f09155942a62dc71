/*
 * Paints a white rounded card inset from the widget's edges and lets a graphics effect cast its
 * shadow into the space left around it.
 */
#include "CommonShadowWidget.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>

CommonShadowWidget::CommonShadowWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommonShadowWidget"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    // The margins follow from the blur radius of 10 and this offset: left 10 - 1 = 9, top 10 - 4 =
    // 6, right 10 + 1 = 11, bottom 10 + 4 = 14. Change them together, or the shadow is cut off or
    // off balance.
    shadow->setOffset(1, 4);
    QColor shade(Qt::black);
    shade.setAlphaF(0.15);
    shadow->setColor(shade);
    shadow->setBlurRadius(10);
    setGraphicsEffect(shadow);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(m_iLeft, m_iTop, m_iRight, m_iBottom);
    m_pLayout->setSpacing(0);
}

void CommonShadowWidget::showOnTop()
{
    show();
    adjustSize();
    raise();
}

void CommonShadowWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect().adjusted(m_iLeft, m_iTop, -m_iRight, -m_iBottom), 8, 8, Qt::AbsoluteSize);
    painter.end();
    QWidget::paintEvent(event);
}
