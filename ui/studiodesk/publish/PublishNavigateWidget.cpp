/*
 * Stacks a one-pixel divider and the banner in a column without margins, 10 pixels apart.
 */
#include "PublishNavigateWidget.h"

#include "studiodesk/startertask/BannerWidget.h"

#include <QFrame>
#include <QVBoxLayout>

PublishNavigateWidget::PublishNavigateWidget(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_pLine = new QFrame(this);
    m_pLine->setObjectName(QStringLiteral("dynamicLine"));
    m_pLine->setFixedSize(210, 1);
    m_pLine->setStyleSheet(QStringLiteral("QFrame#dynamicLine{max-height:1px; border:none; border-bottom:1px solid #DFDFDF;}"));
    layout->addWidget(m_pLine);
    m_pBanner = new BannerWidget(this);
    m_pBanner->setObjectName(QStringLiteral("publishBanner"));
    layout->addWidget(m_pBanner, 0, Qt::AlignHCenter);
}

// Switches the divider only; the banner stays as it is. A hidden line takes no room in the layout,
// so the banner moves up.
void PublishNavigateWidget::slotUpdateUI(bool bShow)
{
    m_pLine->setVisible(bShow);
}
