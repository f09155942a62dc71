#pragma once

#include <QPoint>
#include <QWidget>

class CUserInfoAndSetWidget;
class ContentManagerWidget;
class PublishNavigateWidget;
class EpisodeInfoManager;
class SceneNavigateWidget;

// The left-hand column of the studio page: the scene list, a thin divider and
// the content areas of the current scene, and the user menu at its foot.
class NavigateWidget : public QWidget
{
    Q_OBJECT

public:
    NavigateWidget(EpisodeInfoManager *store, QWidget *parent);

    // The top-right corner of the content list's "New Area" button on the
    // screen; false, with out untouched, when there is no list.
    bool contentAnchorPos(QPoint &out) const;
    // Where the account panel opens: the user status widget's top-left
    // corner on the screen; false, with pos untouched, without a menu.
    bool getBaseLocation(QPoint &pos) const;
    void setNickName(QString name);
    void updateUserAvatar();
    // The menu shows the personal account with the session's user.
    void showPersonalSpace();

signals:
    void signalShowSwitchTeamWidget();

private:
    SceneNavigateWidget *m_pSceneNavigate = nullptr;
    ContentManagerWidget *m_pContentManager = nullptr;
    PublishNavigateWidget *m_pPublishNavigate = nullptr;
    CUserInfoAndSetWidget *m_pUserInfoAndSet = nullptr;
};
