#pragma once

#include "studiodesk/livestream/OverlayScrollBar.h"
#include "studiodesk/teammanager/TeamInfo.h"

#include <QWidget>

class CustomizeIconButton;
class QScrollArea;
class QVBoxLayout;
class TeamInfoWidget;

namespace VyoEngine {
class WebProxyEngine;
}

class TeamListTestAccess;

// The team chooser of the personal panel: a header ("Switch account", "New
// workspace") over a scrolling column of rows, the personal account first,
// then the user's teams. A click switches the current team (never while
// recording or streaming), stores it, tells the studio and fetches the
// team's details. Rows are never removed.
class TeamListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TeamListWidget(QWidget *parent = nullptr);
    ~TeamListWidget() override;

    void updateTeamList();
    void addTeamItem(const TeamInfo &info, bool select, bool isPersonal);
    void requestTeamDetail(const QString &teamId);
    void adjustWindowSize();

    int rowCount() const;
    TeamInfoWidget *row(int index) const;

signals:
    void signalPopConfirmDialog(bool bShow);
    void signalUserIsNotInTheTeam();
    void signalUpdateCurrentTeamDetail(QString inviteToken, qlonglong endStamp);
    void signalSwitchTeam(QString teamId, QString teamName, int shipCard);
    void signalToCreateTeam();
    void signalNeedSwitchToPersonVersion(QString currentTeam);

public slots:
    void slotTeamClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::TeamListTestAccess;

    void initUI();
    void initHeader(QVBoxLayout *column);
    void initRows(QVBoxLayout *column);
    void initDefaultData();
    void selectRow(TeamInfoWidget *row);
    TeamInfoWidget *rowForTeam(const QString &teamId) const;
    void emitSwitch(TeamInfoWidget *row);
    void onTeamDetail(const QString &teamId, const QString &inviteToken, qint64 endStamp);
    // Shows the refusal dialog when a recording or push runs.
    bool refuseWhileBusy();

    QWidget *m_pHeader = nullptr;
    CustomizeIconButton *m_pNewButton = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    OverlayScrollBar *m_pOverlayBar = nullptr;
    QWidget *m_pContent = nullptr;
    QVBoxLayout *m_pRowLayout = nullptr;
    TeamInfoWidget *m_pPersonalRow = nullptr;
    TeamInfoWidget *m_pSelectedRow = nullptr;
    VyoEngine::WebProxyEngine *m_pDetailProxy = nullptr;
};
