#include "noNetworkQRWidget.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

noNetworkQRWidget::noNetworkQRWidget(int kind, QWidget *parent)
    : QWidget(parent)
    , m_strBackground(QStringLiteral(":/resources/mirror/nonetwork_bkg.png"))
    , m_iKind(kind)
{
    setFixedSize(120, 120);
    if (m_iKind == Waiting)
        buildWaiting();
    else if (m_iKind == Refresh)
        buildRefresh();
}

// The margins leave exactly the child's size, so it sits in the middle.
void noNetworkQRWidget::buildWaiting()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 48, 48, 48);
    layout->setSpacing(0);
    m_pLoadingLabel = new QLabel(this);
    m_pLoadingLabel->setFixedSize(24, 24);
    m_pLoadingLabel->setStyleSheet(
        QStringLiteral("QLabel{background:transparent; border-image:url(:/resources/mirror/default_loading.svg);}"));
    layout->addWidget(m_pLoadingLabel);
}

void noNetworkQRWidget::buildRefresh()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->setSpacing(0);
    m_pRefreshBtn = new QPushButton(this);
    m_pRefreshBtn->setFixedSize(40, 40);
    m_pRefreshBtn->setCursor(Qt::PointingHandCursor);
    m_pRefreshBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:transparent; border:none; border-image:url(:/resources/mirror/refresh_qr.svg);}"
        "QPushButton:hover{border-image:url(:/resources/mirror/refresh_qr.svg);}"
        "QPushButton:pressed{border-image:url(:/resources/mirror/refresh_qr.svg);}"));
    layout->addWidget(m_pRefreshBtn);
    connect(m_pRefreshBtn, &QPushButton::clicked, this, &noNetworkQRWidget::sig_refreshButtonClicked);
}

// The picture is loaded on every paint; the widget caches nothing.
void noNetworkQRWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPixmap background(m_strBackground);
    if (!background.isNull())
        painter.drawPixmap(rect(), background.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter.end();
    QWidget::paintEvent(event);
}
