/*
 * Opens the studio page's popups, with the page as their parent, and passes their requests on as
 * signals of its own. The message centre and help menu are made once and reused, the account panel
 * is made only while none exists, and the view pattern panel is made afresh each time. Pointers
 * are tested before use because a popup may not have been made.
 */
#include "StudioPopups.h"

#include "studiodesk/messagecenter/MsgCenterDlg.h"
#include "studiodesk/NavigateWidget.h"
#include "studiodesk/sceneshow/ViewPatternWidget.h"
#include "studiodesk/startertask/HelpCenterOperationWindow.h"
#include "studiodesk/studiopage/StudioZoomView.h"
#include "studiodesk/userinfoandset/PersonalManagerWidget.h"

#include <QDebug>
#include <QTimer>

StudioPopups::StudioPopups(QWidget *page, NavigateWidget *navigation)
    : QObject(page)
    , m_page(page)
    , m_navigation(navigation)
{
}

void StudioPopups::showMessageCentre(const QPoint &anchor)
{
    if (!m_pMsgCenterDlg) {
        m_pMsgCenterDlg = new MsgCenterDlg(m_page);
        m_pMsgCenterDlg->hide();
    }
    // The content is reloaded on every request, even while a show is already pending.
    m_pMsgCenterDlg->reloadContent();
    if (m_messageCentreShowPending)
        return;
    m_messageCentreShowPending = true;
    // Requests within these 300 ms share one show, at the first request's anchor. With this object
    // as context, the timer's call is dropped if the object is destroyed first.
    QTimer::singleShot(300, this, [this, anchor] {
        m_messageCentreShowPending = false;
        if (!m_pMsgCenterDlg)
            return;
        m_pMsgCenterDlg->move(m_pMsgCenterDlg->popupPositionFor(anchor));
        m_pMsgCenterDlg->show();
        m_pMsgCenterDlg->raise();
        m_pMsgCenterDlg->activateWindow();
    });
}

void StudioPopups::showHelpMenu(QWidget *helpButton)
{
    if (!m_pHelpCenterWindow) {
        m_pHelpCenterWindow = new HelpCenterOperationWindow(m_page);
        connect(m_pHelpCenterWindow, &HelpCenterOperationWindow::signalReportDebugLogs, this, &StudioPopups::reportLogsAsked);
    }
    if (!helpButton)
        return;
    // Anchors 6 pixels inside the button's top right corner. A 40 wide button at (500, 700) gives
    // (534, 700); a 200 by 300 window then moves to (342, 404), just above the button and
    // overlapping it slightly.
    const QPoint anchor = helpButton->mapToGlobal(QPoint(helpButton->width() - 6, 0));
    m_pHelpCenterWindow->show();
    m_pHelpCenterWindow->move(anchor.x() - m_pHelpCenterWindow->width() + 8, anchor.y() - m_pHelpCenterWindow->height() + 4);
}

void StudioPopups::showAccountPanel()
{
    if (m_pPersonalManagerWidget)
        return;
    m_pPersonalManagerWidget = new PersonalManagerWidget(m_page);
    qInfo() << "TTTTT==new personal manager widget : " << m_pPersonalManagerWidget.data();
    // The position is returned through the reference, so the slot must run directly within the
    // emit. Without a navigation widget, pos stays as the sender set it.
    connect(m_pPersonalManagerWidget, &PersonalManagerWidget::signalGetBaseLocation, this, [this](QPoint &pos) {
        if (m_navigation)
            m_navigation->getBaseLocation(pos);
    });
}

void StudioPopups::showViewPattern()
{
    // The old panel is deleted later, not at once, so it stays valid if one of its own signals led
    // here.
    if (m_pViewPatternWidget)
        m_pViewPatternWidget->deleteLater();
    m_pViewPatternWidget = new ViewPatternWidget(m_page);
    connect(m_pViewPatternWidget, &ViewPatternWidget::signalZoomView, this, &StudioPopups::zoomViewAsked);
    connect(m_pViewPatternWidget, &ViewPatternWidget::signalViewPatternChanged, this, &StudioPopups::orientationAsked);
    m_pViewPatternWidget->show();
    m_pViewPatternWidget->raise();
}

void StudioPopups::hideViewPattern()
{
    if (m_pViewPatternWidget)
        m_pViewPatternWidget->hide();
}

void StudioPopups::closeViewPatternOnPress(const QPoint &globalPos)
{
    // Only a press outside a visible panel hides it; presses inside are left to the panel itself.
    if (m_pViewPatternWidget && m_pViewPatternWidget->isVisible() && !StudioZoomView::containsGlobal(m_pViewPatternWidget, globalPos))
        m_pViewPatternWidget->hide();
}
