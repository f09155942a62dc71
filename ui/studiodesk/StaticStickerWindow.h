#pragma once

#include "studiodesk/staticsticker/StaticStickerStore.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QList>

class CustomImageNodeWidget;
class QGridLayout;
class QScrollArea;
class StaticStickerWindowTestAccess;

// The static sticker library, one window per process: an upload tile, the
// user's own stickers (up to 50 pictures of at most 2 MiB, copied into the
// user's sticker folder) and the default stickers installed with the program,
// three to a row. A click on a sticker hands its path to the scene area
// through the hub and hides the window; the close button and a loss of
// activation (except while the file chooser is open) hide it too. Callers
// place and show it. Main thread.
class StaticStickerWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static StaticStickerWindow *instance();

    // Tile order: 0 the upload tile, then the user stickers newest first,
    // then the defaults.
    const QList<CustomImageNodeWidget *> &tiles() const { return m_tiles; }
    // Copies the pictures as an upload batch does, with its notices.
    void uploadFiles(const QStringList &files);

public slots:
    void slotUploadUserSticker();
    void slotDeleteSticker(int index);
    void slotItemClicked(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ::StaticStickerWindowTestAccess;

    StaticStickerWindow();

    void initDependBaseInfo();
    void buildWindow();
    void fillGrid();
    CustomImageNodeWidget *insertStickerTile(int position, const QString &path, int kind);
    void layoutFrom(int position);
    void takeOutOfGridFrom(int position);
    bool updateUploadState();
    void saveUserStickers();
    void showNotice(const QString &message);

    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pContent = nullptr;
    QGridLayout *m_pGrid = nullptr;
    StaticStickerStore m_store;
    int m_iUserStickerCount = 0;
    QList<CustomImageNodeWidget *> m_tiles;
    bool m_bFileDialogOpen = false;
};
