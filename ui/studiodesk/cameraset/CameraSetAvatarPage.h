#pragma once

#include <QObject>
#include <QString>

class CameraSetAvatarChoice;
class CameraSetTilePages;
class CameraSetTipBar;
class QMutex;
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
        QMutex *tileMutex = nullptr;
    };

    explicit CameraSetAvatarPage(const Parts &parts);

    // The page's "no avatar" tile and the catalogue's tiles in content.
    void build(QWidget *content);
    // Marks a tile and takes its avatar; restoring (a load) only marks it.
    // True when the preview is to show the new avatar.
    bool select(int index, bool restoring);

signals:
    void avatarChosen();

private:
    void addCatalogueTiles(QWidget *page);
    void onTileClicked(int index);
    void onDownloadProgress(const QString &virtualId, int percent);
    void onDownloadFinished(const QString &virtualId);
    void onDownloadFailed(const QString &virtualId);
    void onCatalogueChanged();

    Parts m_parts;
    QWidget *m_content = nullptr;
};
