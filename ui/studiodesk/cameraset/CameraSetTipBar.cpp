#include "CameraSetTipBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const int kTipDuration = 3000;

struct TipLook
{
    const char *icon;
    const char *text;
    const char *background;
    const char *border;
};
const TipLook kTipLooks[] = {{":/images/icon_warning.png", "#D93535", "#FFF0F1", "#F0A8A8"},
                             {":/images/icon_success.png", "#56C054", "#F0FFF0", "#8FCB8E"}};

} // namespace

void CameraSetTipBar::build(QWidget *window)
{
    m_pWindow = window;
    m_pStrip = new QWidget(window);
    m_pStrip->setObjectName(QStringLiteral("cameraSetTip"));
    m_pStrip->setAttribute(Qt::WA_StyledBackground);
    m_pStrip->setFixedHeight(30);
    auto *layout = new QHBoxLayout(m_pStrip);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(8);
    m_pIcon = new QLabel(m_pStrip);
    m_pIcon->setFixedSize(16, 16);
    m_pText = new QLabel(m_pStrip);
    m_pText->setFixedHeight(16);
    m_pButton = new QPushButton(QCoreApplication::translate("CameraSetWindow", "OK"), m_pStrip);
    m_pButton->setCursor(Qt::PointingHandCursor);
    QObject::connect(m_pButton, &QPushButton::clicked, m_pStrip, &QWidget::hide);
    layout->addWidget(m_pIcon);
    layout->addWidget(m_pText, 1);
    layout->addWidget(m_pButton);
    m_pStrip->hide();
    m_pTimer = new QTimer(m_pStrip);
    m_pTimer->setSingleShot(true);
    m_pTimer->setInterval(kTipDuration);
    QObject::connect(m_pTimer, &QTimer::timeout, m_pStrip, &QWidget::hide);
    setStyle(Warning);
}

void CameraSetTipBar::show(const QString &text, bool withButton, int width, int style)
{
    if (!m_pStrip || !m_pText || !m_pButton)
        return;
    m_pText->setText(text);
    m_pButton->setVisible(withButton);
    if (withButton)
        m_pTimer->stop();
    else
        m_pTimer->start();
    m_pStrip->setFixedWidth(width);
    m_pStrip->move((m_pWindow->width() - width) / 2, 76);
    setStyle(style);
    m_pStrip->show();
    m_pStrip->raise();
}

void CameraSetTipBar::hide()
{
    if (m_pStrip)
        m_pStrip->hide();
}

void CameraSetTipBar::setStyle(int style)
{
    if (!m_pStrip || !m_pIcon || !m_pText || (style != Warning && style != Success))
        return;
    const TipLook &look = kTipLooks[style];
    m_pIcon->setPixmap(QPixmap(QLatin1String(look.icon)).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_pText->setStyleSheet(QStringLiteral("QLabel{color:%1; font-size:12px; font-weight:DemiBold; line-height:12px;"
                                          " border:none; background:transparent;}")
                               .arg(QLatin1String(look.text)));
    m_pStrip->setStyleSheet(QStringLiteral("QWidget#cameraSetTip{background:%1; border-radius:8px; border:1px solid %2;}")
                                .arg(QLatin1String(look.background), QLatin1String(look.border)));
}
