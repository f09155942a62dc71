#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class ThumbButton;
class UserStatusWidgetTestAccess;

// Who is signed in and in which team: the round avatar beside the user's
// name and the team's name ("Personal edition" for the personal account),
// both elided to fit. Compact in the user menu, large in the personal panel;
// the creator fixes the height (36 or 42).
class UserStatusWidget : public QWidget
{
    Q_OBJECT

public:
    UserStatusWidget(bool bLargeMode, QWidget *parent = nullptr);

    void setUserName(QString name);
    void setCurrentTeam(QString teamId, QString teamName, int shipCard);
    void updateNameLabel();
    // Also redraws the name and the avatar's team flag.
    void updateTeamLabel();
    // Takes the signed-in user's picture again.
    void updateUserAvatar();

    QString teamId() const { return m_strTeamId; }

signals:
    void signalAvatarClicked();

private:
    friend class ::UserStatusWidgetTestAccess;

    void initFonts();
    void initLayout();
    void initNameRow(QWidget *box);
    void initTeamRow(QWidget *box);
    void loadUserInfo();
    static void fitLabel(QLabel *label, const QString &text, const QFont &font, int limit);

    ThumbButton *m_pAvatarButton = nullptr;
    QWidget *m_pNameRow = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QWidget *m_pTeamRow = nullptr;
    QLabel *m_pTeamLabel = nullptr;
    bool m_bLargeMode = false;
    QString m_strUserName;
    QString m_strTeamId;
    QString m_strTeamName;
    int m_iShipCard = 0;
    QFont m_nameFont;
    QFont m_teamFont;
};
