#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class GuidanceWidget;
class HelpCenterBtn;
class StarterTaskHostTestAccess;
class StarterTaskTipWidget;
class StarterUsherWidget;
class QWidget;

// The studio page's newcomer windows: the starter guide card, the task tip
// above the help button, the guidance pop-up its click opens and the profile
// questionnaire. The page owns it and tells it where things are. Main thread.
class StarterTaskHost : public QObject
{
    Q_OBJECT

public:
    explicit StarterTaskHost(QWidget *page);

    void setHelpButton(HelpCenterBtn *button);
    // The task list's tip verdicts, the hub's questionnaire request, and the
    // end of the first-start guide, after which the task list is asked again.
    void connectTasks();

    // Shows the card (the one on show, else a new one) beside the anchor, a
    // point on the screen.
    void showStarterUsher(const QPoint &globalAnchor);
    void placeStarterUsher(const QPoint &globalAnchor);

    // The task list's verdict: the tip shows above the help button while due.
    void setTaskTipDue(bool due);
    // Above the help button, its arrow on the button; after every resize.
    void placeTaskTip();

    // A fresh pop-up above the help button, so its rows show the tasks' state now.
    void showGuidance();
    void placeGuidance();

    // A new questionnaire, centred over the page, for every request.
    void showImproveInfo();
    // While the page is zoomed the help button and its tip are away.
    void setZoomed(bool zoomed);

private:
    friend class ::StarterTaskHostTestAccess;

    QWidget *m_pPage;
    QPointer<HelpCenterBtn> m_pHelpBtn;
    QPointer<StarterUsherWidget> m_pStarterUsher;
    QPointer<StarterTaskTipWidget> m_pTaskTip;
    QPointer<GuidanceWidget> m_pGuidance;
    bool m_bZoomed = false;
};
