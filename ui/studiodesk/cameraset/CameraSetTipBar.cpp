/*
 * Shows one reusable message strip on top of a window. build creates the hidden strip and a
 * single-shot timer once; show then sets text, width, place and colours for each message. The
 * strip goes away through its button, the timer or hide, and all three merely hide it, so it can
 * be shown again.
 */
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
// Indexed by Style, so the rows must stay in the order Warning, Success.
const TipLook kTipLooks[] = {{":/images/icon_warning.png", "#D93535", "#FFF0F1", "#F0A8A8"},
                             {":/images/icon_success.png", "#56C054", "#F0FFF0", "#8FCB8E"}};

} // namespace

void CameraSetTipBar::build(QWidget *window)
{
    m_pWindow = window;
    m_pTipWidget = new QWidget(window);
    // The style sheet in setStyle selects the strip by this name, which keeps its border and
    // background off the labels and the button inside.
    m_pTipWidget->setObjectName(QStringLiteral("cameraSetTip"));
    m_pTipWidget->setAttribute(Qt::WA_StyledBackground);
    m_pTipWidget->setFixedHeight(30);
    auto *layout = new QHBoxLayout(m_pTipWidget);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->setSpacing(8);
    m_pTipIconLabel = new QLabel(m_pTipWidget);
    m_pTipIconLabel->setFixedSize(16, 16);
    m_pTipTextLabel = new QLabel(m_pTipWidget);
    m_pTipTextLabel->setFixedHeight(16);
    m_pTipButton = new QPushButton(QCoreApplication::translate("CameraSetWindow", "OK"), m_pTipWidget);
    m_pTipButton->setCursor(Qt::PointingHandCursor);
    QObject::connect(m_pTipButton, &QPushButton::clicked, m_pTipWidget, &QWidget::hide);
    layout->addWidget(m_pTipIconLabel);
    layout->addWidget(m_pTipTextLabel, 1);
    layout->addWidget(m_pTipButton);
    m_pTipWidget->hide();
    m_pTimer = new QTimer(m_pTipWidget);
    m_pTimer->setSingleShot(true);
    m_pTimer->setInterval(kTipDuration);
    QObject::connect(m_pTimer, &QTimer::timeout, m_pTipWidget, &QWidget::hide);
    setStyle(Warning);
}

void CameraSetTipBar::show(const QString &text, bool withButton, int width, int style)
{
    // A message sent before build is ignored.
    if (!m_pTipWidget || !m_pTipTextLabel || !m_pTipButton)
        return;
    m_pTipTextLabel->setText(text);
    m_pTipButton->setVisible(withButton);
    // A message with a button must not be hidden by a countdown left from an earlier one. Without
    // a button, start begins the full 3000 ms again even if the timer is running.
    if (withButton)
        m_pTimer->stop();
    else
        m_pTimer->start();
    m_pTipWidget->setFixedWidth(width);
    // Centres the strip from the width just set: in a window 608 wide, a strip of 438 starts at x
    // = 85.
    m_pTipWidget->move((m_pWindow->width() - width) / 2, 76);
    setStyle(style);
    m_pTipWidget->show();
    // Lifts the strip above sibling widgets that were created after it.
    m_pTipWidget->raise();
}

void CameraSetTipBar::hide()
{
    if (m_pTipWidget)
        m_pTipWidget->hide();
}

void CameraSetTipBar::setStyle(int style)
{
    // The style check also guards the table index: any other number leaves the present colours.
    if (!m_pTipWidget || !m_pTipIconLabel || !m_pTipTextLabel || (style != Warning && style != Success))
        return;
    const TipLook &look = kTipLooks[style];
    m_pTipIconLabel->setPixmap(QPixmap(QLatin1String(look.icon)).scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_pTipTextLabel->setStyleSheet(QStringLiteral("QLabel{color:%1; font-size:12px; font-weight:DemiBold; line-height:12px;"
                                          " border:none; background:transparent;}")
                               .arg(QLatin1String(look.text)));
    m_pTipWidget->setStyleSheet(QStringLiteral("QWidget#cameraSetTip{background:%1; border-radius:8px; border:1px solid %2;}")
                                .arg(QLatin1String(look.background), QLatin1String(look.border)));
}
