#pragma once

#include <QPoint>
#include <QWidget>

class ContentManagerWidget;
class EpisodeInfoManager;
class SceneNavigateWidget;

// The left-hand column of the studio page: the scene list, a thin divider and
// the content areas of the current scene. The publishing entry and the user
// menu below them come with their own features.
class NavigateWidget : public QWidget
{
    Q_OBJECT

public:
    NavigateWidget(EpisodeInfoManager *store, QWidget *parent);

    ContentManagerWidget *contentManager() const { return m_pContentManager; }
    // The top-right corner of the content list's "New Area" button on the
    // screen; false, with out untouched, when there is no list.
    bool contentAnchorPos(QPoint &out) const;
    // Where the account panel opens: the panel's bottom-left corner on the
    // screen, where the user menu sits.
    void getBaseLocation(QPoint &pos) const;

signals:
    void signalShowSwitchTeamWidget();

private:
    SceneNavigateWidget *m_pSceneNavigate = nullptr;
    ContentManagerWidget *m_pContentManager = nullptr;
};
