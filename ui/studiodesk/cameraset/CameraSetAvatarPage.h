#pragma once

#include <QList>
#include <QObject>
#include <QString>

class CameraSetAvatarChoice;
class CameraSetTilePages;
class CameraSetTipBar;
class CustomImageNodeWidget;
class QWidget;

// The camera settings window's avatar page: a tile per catalogue avatar after
// the present ones, a click that selects an avatar on disk or fetches its
// model, the downloads' progress, arrival and failure, and the tiles rebuilt
// when the catalogue changes, the selection kept. An avatar the user chose
// leaves as avatarChosen; the preview and the usage event are the window's.
// Main thread.
class CameraSetAvatarPage : public QObject
{
    Q_OBJECT

public:
    // The window's parts the page works on; the window's visibility decides
    // whether a finished download is applied.
    struct Parts
    {
        QWidget *window = nullptr;
        CameraSetTilePages *tiles = nullptr;
        CameraSetAvatarChoice *choice = nullptr;
        CameraSetTipBar *tipBar = nullptr;
    };

    explicit CameraSetAvatarPage(const Parts &parts);

    // The page's "no avatar" tile in content.
    CustomImageNodeWidget *buildNoAvatarTile(QWidget *content);
    // The catalogue read again and a tile per entry after the present ones.
    QList<CustomImageNodeWidget *> addCatalogueTiles(QWidget *page);
    void removeCatalogueTiles();
    // After the tiles were rebuilt: the selection again.
    void reselect();
    // Marks a tile and takes its avatar; restoring (a load) only marks it.
    // True when the preview is to show the new avatar.
    bool select(int index, bool restoring);
    void tileClicked(int index);
    void requestDownload(int index);
    void downloadProgress(const QString &virtualId, int percent);
    void downloadFinished(const QString &virtualId);
    void downloadFailed(const QString &virtualId);

signals:
    void avatarChosen();

private:
    Parts m_parts;
};
