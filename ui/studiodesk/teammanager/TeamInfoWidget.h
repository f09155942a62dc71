#pragma once

#include "studiodesk/teammanager/TeamInfo.h"

#include <QPoint>
#include <QWidget>

class QLabel;
class ThumbButton;

// One row of the team list: the team's round logo, its name elided to
// 180 px and a check mark while it is the current team. A press and release
// closer than the start-drag distance is a click; a drag is not.
class TeamInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TeamInfoWidget(QWidget *parent = nullptr);

    void setTeamInfo(const TeamInfo &info);
    void getTeamInfo(QString &teamId, int &shipCard, QString &teamName) const;
    const TeamInfo &teamInfo() const { return m_info; }
    void setSelected(bool selected);
    bool isSelected() const { return m_bSelected; }
    static int itemHeight() { return 48; }


signals:
    void signalClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initUI();
    void updateStyle();
    void updateLogo();
    void updateTeamName();

    TeamInfo m_info;
    ThumbButton *m_pThumb = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QLabel *m_pCheckLabel = nullptr;
    bool m_bHovered = false;
    bool m_bSelected = false;
    bool m_bPressed = false;
    QPoint m_pressPos;
};
