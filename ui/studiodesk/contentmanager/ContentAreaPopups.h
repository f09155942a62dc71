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
// the area what the user chose. GUI thread.
class ContentAreaPopups
{
public:
    // What the user chose in the windows.
    class Area
    {
    public:
        virtual void addOperationChosen(int operationType) = 0;
        virtual void subMenuEntered(int operationType, QPoint gPos) = 0;
        virtual void subMenuLeft(int operationType) = 0;
        virtual void shareChosen(QString sceneId, QString channelId, shareScreenInfo share) = 0;
        virtual void mirrorChosen(QString sceneId, QString channelId, mirrorDataManager::mirrorType type) = 0;

    protected:
        ~Area() = default;
    };

    // widget parents the windows and ends their connections with it.
    ContentAreaPopups(const QString &sceneId, const QString &channelId, QWidget *widget, Area &area);

    MoreOperationWindow *addWindow() const;
    shareDesktopOrAppWidget *shareWindow() const;
    AirPlaySetWidget *mirrorWindow() const;

    // The area's operations menu, a window of its own: settings, and unless
    // settingsOnly (the background) also ordering and removal.
    static MoreOperationWindow *createOperationsMenu(bool settingsOnly);
    // The rows of an add-content window: every way of adding a source, those
    // of the older source strip (no IP cameras, no media library), or none.
    enum AddRows { AllRows, StripRows, NoRows };
    // Hidden until placed.
    void createAddWindow(AddRows rows = AllRows);
    void closeAddWindow();
    void openShareWindow();
    void openMirrorWindow();
    void closeShareWindow();
    void closeShareAndMirrorWindows();

private:
    std::function<void(QString, QString, mirrorDataManager::mirrorType)> mirrorChoice();
    static void bringUp(QWidget *window);

    QString m_strSceneId;
    QString m_strChannelId;
    QWidget *m_pWidget = nullptr;
    Area &m_area;
    QPointer<MoreOperationWindow> m_pAddContentWindow;
    QPointer<shareDesktopOrAppWidget> m_pShareWindow;
    QPointer<AirPlaySetWidget> m_pMirrorWindow;
};
