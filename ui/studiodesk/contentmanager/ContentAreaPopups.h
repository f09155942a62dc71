#pragma once

#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/shareScreenInfo.h"

#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

class AirPlaySetWidget;
class MoreOperationWindow;
class QWidget;
class shareDesktopOrAppWidget;

// The windows a content area opens for adding sources: the add-content
// window with its rows, the share window and the mirror window, one of each
// at a time. Each is created on first use as a child of the area and tells
// the handlers what the user chose. GUI thread.
class ContentAreaPopups
{
public:
    struct Handlers
    {
        std::function<void(int operationType)> addOperation;
        std::function<void(int operationType, QPoint gPos)> showSubMenus;
        std::function<void(int operationType)> hideSubMenus;
        std::function<void(QString sceneId, QString channelId, shareScreenInfo share)> shareChosen;
        std::function<void(QString sceneId, QString channelId, mirrorDataManager::mirrorType type)> mirrorChosen;
    };

    // area parents the windows and ends the handlers' connections with it.
    ContentAreaPopups(const QString &sceneId, const QString &channelId, QWidget *area, Handlers handlers);

    MoreOperationWindow *addWindow() const;
    shareDesktopOrAppWidget *shareWindow() const;
    AirPlaySetWidget *mirrorWindow() const;

    // The area's operations menu, a window of its own: settings, and but on
    // the background also ordering and removal.
    static MoreOperationWindow *createOperationsMenu(bool background);
    // Hidden until placed; the rows list every way of adding a source.
    void createAddWindow();
    void closeAddWindow();
    void openShareWindow();
    void openMirrorWindow();
    void closeShareWindow();
    void closeShareAndMirrorWindows();

private:
    QString m_strSceneId;
    QString m_strChannelId;
    QWidget *m_pArea = nullptr;
    Handlers m_handlers;
    QPointer<MoreOperationWindow> m_pAddWindow;
    QPointer<shareDesktopOrAppWidget> m_pShareWindow;
    QPointer<AirPlaySetWidget> m_pMirrorWindow;
};
