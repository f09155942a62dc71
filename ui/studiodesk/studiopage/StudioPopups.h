#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class HelpCenterOperationWindow;
class MsgCenterDlg;
class NavigateWidget;
class PersonalManagerWidget;
class ViewPatternWidget;
class QWidget;

// The studio page's pop-up windows: the message centre, the help menu, the
// account panel and the view pattern chooser. Each is made on its first
// request (the view pattern chooser anew each time) as a child of the page;
// what the user picks in them leaves as this object's signals.
class StudioPopups : public QObject
{
    Q_OBJECT

public:
    // The navigation panel places the account panel.
    StudioPopups(QWidget *page, NavigateWidget *navigation);

    // Reloaded at once, shown above the anchor 300 ms later; requests
    // meanwhile only reload.
    void showMessageCentre(const QPoint &anchor);
    // Above the button: its right edge 2 px right of the button's, its bottom
    // 4 px below the button's top. Without a button only made.
    void showHelpMenu(QWidget *helpButton);
    // Once: a second request while it is open does nothing.
    void showAccountPanel();
    void showViewPattern();
    void hideViewPattern();
    // A press outside the open chooser closes it.
    void closeViewPatternOnPress(const QPoint &globalPos);

signals:
    void reportLogsAsked();
    void zoomViewAsked(bool zoomIn);
    void orientationAsked(bool portrait);

private:
    QWidget *m_page;
    NavigateWidget *m_navigation;
    QPointer<MsgCenterDlg> m_pMsgCenterDlg;
    bool m_messageCentreShowPending = false;
    QPointer<HelpCenterOperationWindow> m_pHelpCenterWindow;
    QPointer<PersonalManagerWidget> m_pPersonalManagerWidget;
    QPointer<ViewPatternWidget> m_pViewPatternWidget;
};
