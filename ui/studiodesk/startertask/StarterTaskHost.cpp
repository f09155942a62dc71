#include "StarterTaskHost.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/startertask/GuidanceWidget.h"
#include "studiodesk/startertask/HelpCenterBtn.h"
#include "studiodesk/startertask/ImproveInfoWidget.h"
#include "studiodesk/startertask/StarterTaskManager.h"
#include "studiodesk/startertask/StarterTaskTipWidget.h"
#include "studiodesk/startertask/StarterUsherWidget.h"

#include <QWidget>

namespace {

// The card's visible left edge lies this far right of its anchor.
constexpr int kUsherGap = 16;
// The tip's arrow points down 22 px from its right edge; it stands 2 px above the button.
constexpr int kTipArrowFromRight = 22;
constexpr int kTipGap = 2;

} // namespace

StarterTaskHost::StarterTaskHost(QWidget *page)
    : QObject(page), m_pPage(page)
{
}

void StarterTaskHost::setHelpButton(HelpCenterBtn *button)
{
    m_pHelpBtn = button;
}

void StarterTaskHost::connectTasks()
{
    connect(StarterTaskManager::instance(), &StarterTaskManager::signalShowStarterToolTip, this, [this](bool bShow) {
        if (m_pHelpBtn)
            m_pHelpBtn->setStarterTipFlag(0);
        setTaskTipDue(bShow);
    });
    BridgeConnector *hub = BridgeConnector::getInstance();
    connect(hub, &BridgeConnector::signalShowImproveInfoWidget, this, &StarterTaskHost::showImproveInfo);
    connect(hub, &BridgeConnector::signalNotifyNoviceGuideClose, StarterTaskManager::instance(),
            &StarterTaskManager::requestTasksStatus);
}

void StarterTaskHost::showStarterUsher(const QPoint &globalAnchor)
{
    if (!m_pStarterUsher)
        m_pStarterUsher = new StarterUsherWidget(m_pPage);
    m_pStarterUsher->show();
    m_pStarterUsher->adjustSize();
    m_pStarterUsher->raise();
    placeStarterUsher(globalAnchor);
}

void StarterTaskHost::placeStarterUsher(const QPoint &globalAnchor)
{
    if (!m_pStarterUsher || !m_pStarterUsher->isVisible())
        return;
    const QPoint target(globalAnchor.x() + kUsherGap - m_pStarterUsher->shadowLeftMargin(),
                        globalAnchor.y() - m_pStarterUsher->shadowTopMargin());
    m_pStarterUsher->move(m_pPage->mapFromGlobal(target));
}

void StarterTaskHost::setTaskTipDue(bool due)
{
    if (!due) {
        if (m_pTaskTip)
            m_pTaskTip->close();
        return;
    }
    if (!m_pTaskTip) {
        m_pTaskTip = new StarterTaskTipWidget(m_pPage);
        connect(m_pTaskTip, &StarterTaskTipWidget::signalShowGuianceWidget, this, &StarterTaskHost::showGuidance);
    }
    placeTaskTip();
}

void StarterTaskHost::placeTaskTip()
{
    if (!m_pTaskTip)
        return;
    if (!m_pHelpBtn || m_bZoomed || (m_pGuidance && m_pGuidance->isVisible())) {
        m_pTaskTip->hide();
        return;
    }
    const QRect button = m_pHelpBtn->geometry();
    m_pTaskTip->move(button.center().x() + 1 - (m_pTaskTip->width() - kTipArrowFromRight),
                     button.top() - kTipGap - m_pTaskTip->height());
    m_pTaskTip->show();
    m_pTaskTip->raise();
}

void StarterTaskHost::showGuidance()
{
    if (m_pGuidance)
        m_pGuidance->deleteLater();
    m_pGuidance = new GuidanceWidget(m_pPage);
    connect(m_pGuidance, &GuidanceWidget::signalOpenUrl, BridgeConnector::getInstance(),
            &BridgeConnector::signalOpenUrlInBrowser);
    connect(m_pGuidance, &GuidanceWidget::signalRelocatePos, this, &StarterTaskHost::placeGuidance);
    if (m_pTaskTip)
        m_pTaskTip->hide();
    m_pGuidance->show();
    placeGuidance();
    m_pGuidance->raise();
    m_pGuidance->activateWindow();
}

// Like the help menu: its right edge 2 px right of the button's, its bottom
// 4 px below the button's top.
void StarterTaskHost::placeGuidance()
{
    if (!m_pGuidance || !m_pHelpBtn)
        return;
    const QPoint anchor = m_pHelpBtn->mapToGlobal(QPoint(m_pHelpBtn->width() - 6, 0));
    m_pGuidance->move(anchor.x() - m_pGuidance->width() + 8, anchor.y() - m_pGuidance->height() + 4);
}

void StarterTaskHost::showImproveInfo()
{
    auto *questionnaire = new ImproveInfoWidget(m_pPage);
    const QPoint centre = m_pPage->mapToGlobal(m_pPage->rect().center());
    questionnaire->move(centre - questionnaire->rect().center());
    questionnaire->show();
    questionnaire->raise();
}

void StarterTaskHost::setZoomed(bool zoomed)
{
    m_bZoomed = zoomed;
    placeTaskTip();
}
