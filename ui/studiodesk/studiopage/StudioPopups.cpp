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
    if (!m_messageCentre) {
        m_messageCentre = new MsgCenterDlg(m_page);
        m_messageCentre->hide();
    }
    m_messageCentre->reloadContent();
    if (m_messageCentreShowPending)
        return;
    m_messageCentreShowPending = true;
    QTimer::singleShot(300, this, [this, anchor] {
        m_messageCentreShowPending = false;
        if (!m_messageCentre)
            return;
        m_messageCentre->move(m_messageCentre->popupPositionFor(anchor));
        m_messageCentre->show();
        m_messageCentre->raise();
        m_messageCentre->activateWindow();
    });
}

void StudioPopups::showHelpMenu(QWidget *helpButton)
{
    if (!m_helpMenu) {
        m_helpMenu = new HelpCenterOperationWindow(m_page);
        connect(m_helpMenu, &HelpCenterOperationWindow::signalReportDebugLogs, this, &StudioPopups::reportLogsAsked);
    }
    if (!helpButton)
        return;
    const QPoint anchor = helpButton->mapToGlobal(QPoint(helpButton->width() - 6, 0));
    m_helpMenu->show();
    m_helpMenu->move(anchor.x() - m_helpMenu->width() + 8, anchor.y() - m_helpMenu->height() + 4);
}

void StudioPopups::showAccountPanel()
{
    if (m_accountPanel)
        return;
    m_accountPanel = new PersonalManagerWidget(m_page);
    qInfo() << "TTTTT==new personal manager widget : " << m_accountPanel.data();
    connect(m_accountPanel, &PersonalManagerWidget::signalGetBaseLocation, this, [this](QPoint &pos) {
        if (m_navigation)
            m_navigation->getBaseLocation(pos);
    });
}

void StudioPopups::showViewPattern()
{
    if (m_viewPattern)
        m_viewPattern->deleteLater();
    m_viewPattern = new ViewPatternWidget(m_page);
    connect(m_viewPattern, &ViewPatternWidget::signalZoomView, this, &StudioPopups::zoomViewAsked);
    connect(m_viewPattern, &ViewPatternWidget::signalViewPatternChanged, this, &StudioPopups::orientationAsked);
    m_viewPattern->show();
    m_viewPattern->raise();
}

void StudioPopups::hideViewPattern()
{
    if (m_viewPattern)
        m_viewPattern->hide();
}

void StudioPopups::closeViewPatternOnPress(const QPoint &globalPos)
{
    if (m_viewPattern && m_viewPattern->isVisible() && !StudioZoomView::containsGlobal(m_viewPattern, globalPos))
        m_viewPattern->hide();
}
