#include "StarterUsherWidget.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/startertask/StarterContentWidget.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>

StarterUsherWidget::StarterUsherWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StarterUsherWidget"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(1, 4);
    shadow->setColor(QColor(0, 0, 0, qRound(255 * 0.15)));
    shadow->setBlurRadius(10);
    setGraphicsEffect(shadow);
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(m_iShadowLeft + 8, m_iShadowTop + 8, m_iShadowRight + 8, m_iShadowBottom + 8);
    m_pLayout->setSpacing(0);
    auto *content = new StarterContentWidget(this);
    m_pLayout->addWidget(content);
    connect(content, &StarterContentWidget::signalClose, this, &QWidget::close);
    connect(content, &StarterContentWidget::signalLearnMore, this, [this] {
        hide();
        emit BridgeConnector::getInstance()->signalLearnMore();
        close();
    });
}

void StarterUsherWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect().adjusted(m_iShadowLeft, m_iShadowTop, -m_iShadowRight, -m_iShadowBottom), 8, 8);
}
