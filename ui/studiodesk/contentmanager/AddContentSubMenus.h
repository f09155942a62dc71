#pragma once

#include <QPoint>
#include <QString>

class MoreOperationWindow;

// The camera lists that open beside a content area's add-content window, the
// local cameras and the saved IP cameras, and the look of their rows in that
// window. Both lists are shared by every area.
class AddContentSubMenus
{
public:
    // Opens the list of a Camera or IP-camera row at the row's corner gPos
    // and closes the other list.
    static void show(int operateType, const QPoint &gPos, const QString &sceneId, const QString &channelId,
                     MoreOperationWindow *addWindow);
    // The pointer left a row: its list closes unless the pointer went onto
    // it; leaving any other row closes both lists.
    static void hide(int operateType, MoreOperationWindow *addWindow);
    // Closes the local-camera list when it is open for this area, and the
    // IP-camera list.
    static void closeLists(const QString &sceneId, const QString &channelId);
    // A press inside the add-content window or inside its open lists keeps
    // them; so does a press while the window is not shown.
    static bool pressKeepsWindow(const QPoint &gPos, const MoreOperationWindow *addWindow);

private:
    static void setRowLook(MoreOperationWindow *addWindow, int operationType, const QString &state);
};
