#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// The newcomer guide of a first start: four pop-ups, one after the other,
// beside the controls they explain (new scenes and templates and arranging
// sources beside the navigation panel, video quality and recording above the
// tool bar). Each page runs in its own loop; its button opens the next page,
// its close button (or a control no longer shown) ends the guide.
class NoviceGuide : public QObject
{
    Q_OBJECT

public:
    // page: the pop-ups' parent, veiled while they show.
    NoviceGuide(QWidget *page, QWidget *navigation, QWidget *toolBar, bool chineseUi);

    bool isShowing() const { return m_bNoviceGuideShowing; }
    void setShowing(bool bShowing) { m_bNoviceGuideShowing = bShowing; }

    // Nothing starts while the navigation panel is missing or hidden.
    void showNoviceGuideFirstPage();
    void showNoviceGuideSecondPage();
    void showNoviceGuideQualityPage();
    void showNoviceGuideRecordPage();

private:
    bool isShown(const QWidget *anchor) const;
    // The hub hears of the end once per guide.
    void endGuide();

    QWidget *m_pPage;
    QPointer<QWidget> m_pNavigation;
    QPointer<QWidget> m_pToolBar;
    const bool m_bChineseUi;
    bool m_bNoviceGuideShowing = false;
};
