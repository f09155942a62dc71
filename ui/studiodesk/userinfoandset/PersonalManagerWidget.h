#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class CommonIconWidget;
class PersonalManagerWidgetTestAccess;
class QLabel;
class TeamListWidget;
class UserStatusWidget;

// The personal and team account panel above the user menu: the user's
// status, the invitation band while a team is current, and the rows
// "Personal account" / "Manage workspace", "Settings" and "Logout". A
// frameless tool window with a soft shadow; it shows itself once the team
// list has answered, closes on any press outside it, any key, a move or
// resize of the main window and after every choice, and deletes itself
// when it closes.
class PersonalManagerWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PanelWidth = 402;
    static constexpr int InviteBandHeight = 120;

    explicit PersonalManagerWidget(QWidget *parent = nullptr);
    ~PersonalManagerWidget() override;

    // The height formula: shadow and content margins 62, status 42, the
    // invite band 120, the operation box 136, spacings 10; the team list
    // and its spacing only when there is one (380 without).
    static int panelHeight(int teamListHeight, bool hasTeamList);


signals:
    // pos: the global top-left corner of the user status widget; the owner
    // leaves it at (0, 0) when there is none.
    void signalGetBaseLocation(QPoint &pos);

public slots:
    // The team list answered: the panel sizes itself and shows at its anchor.
    void slotUpdateTeamList();
    // Team "0" is the personal account; every other id a team.
    void slotSwitchTeam(QString teamId, QString teamName, int shipCard);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::PersonalManagerWidgetTestAccess;

    void initUi();
    void initShadow();
    void initContent();
    void initTeamFeature();
    void initTeamList();
    void initOperationRows();
    CommonIconWidget *addOperationRow(const QString &icon, const QString &text);
    void adjustPanelSize();
    void showAtBaseLocation();
    void applyTeamMode(bool team);
    void openInvitePage();
    // Every choice closes the panel before its action runs.
    template <typename Action>
    void closeThen(Action action);

    QWidget *m_pContent = nullptr;
    UserStatusWidget *m_pStatusWidget = nullptr;
    TeamListWidget *m_pTeamList = nullptr;
    QWidget *m_pInviteBand = nullptr;
    QWidget *m_pOperationBox = nullptr;
    CommonIconWidget *m_pPersonalRow = nullptr;
    CommonIconWidget *m_pManageRow = nullptr;
    CommonIconWidget *m_pSettingsRow = nullptr;
    CommonIconWidget *m_pLogoutRow = nullptr;
    bool m_bTeamMode = false;
    bool m_bInvitePressed = false;
    QPoint m_invitePressPos;
};
