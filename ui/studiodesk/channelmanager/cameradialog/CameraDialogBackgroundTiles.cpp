/*
 * Keeps a row of tiles in step with two picture lists, the user's and the shipped ones. prepare
 * must fill the lists before build makes the four fixed tiles and the pictures that fit the first
 * view; loadRemaining later adds the rest. Two counters hold how many pictures from the head of
 * each list have a tile, and they turn a tile position into a list index, so they must change
 * together with the tiles. After removeUserTile, refillAfterRemoval saves the list and places the
 * tiles again.
 */
#include "CameraDialogBackgroundTiles.h"

#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/CustomOperationNodeWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QPen>

namespace {

const int kTileBorder = 2;
const int kTileRadius = 8;
const char kShippedFolder[] = "/defaultimages/virtualbackground";
const char kCheckedFrame[] = ":/surface/resources/surface/camerasetting/btn_checked.png";
const char kHoverFrame[] = ":/surface/resources/surface/camerasetting/btn_hover.png";

// Accepts null. Deletion waits for the event loop, so the tile is hidden at once.
void dropTile(CustomImageNodeWidget *tile)
{
    if (!tile)
        return;
    // A tile deletes itself from inside its own click.
    tile->hide();
    tile->deleteLater();
}

} // namespace

CameraDialogBackgroundTiles::CameraDialogBackgroundTiles()
    : m_grid(3)
{
}

void CameraDialogBackgroundTiles::prepare(const QString &cacheDir, const QString &appDir)
{
    m_strAppDir = appDir;
    m_store.openUserFolder(cacheDir, appDir);
    m_store.loadUserBackgrounds();
    m_store.loadBuiltinBackgrounds();
}

QList<CustomImageNodeWidget *> CameraDialogBackgroundTiles::build(QWidget *section, QGridLayout *grid, bool chinese)
{
    m_grid.adopt(grid);
    auto *none = new CustomOperationNodeWidget(QStringLiteral(":/resources/channels/no_image.png"), tileSize(),
                                               QColor(0xF7, 0xF7, 0xF7), kTileBorder, kTileRadius, kTileRadius, 0,
                                               QString(), section);
    none->setSelectedFrameImage(QString::fromLatin1(kCheckedFrame));
    auto *upload = new CustomOperationNodeWidget(
        QString::fromLatin1(CustomOperationNodeWidget::kUploadIcon), tileSize(), QColor(0xFF, 0xFF, 0xFF), kTileBorder, kTileRadius, kTileRadius,
        5, QCoreApplication::translate("NewCameraSettingDialog", "Upload"), section);
    upload->setObjectName(QStringLiteral("uploadTile"));
    upload->setBorderPen(QPen(QColor(0xAB, 0xAD, 0xBF), 1, Qt::DashLine));
    upload->setHoverFrameImage(QString::fromLatin1(kHoverFrame));
    // The caption sits under the icon by its pixel size.
    QFont caption = upload->font();
    caption.setPixelSize(10);
    upload->setTextStyle(caption, QColor(0x78, 0x79, 0x7B));
    const QString language = chinese ? QString() : QStringLiteral("_en");
    auto *blur = new CustomImageNodeWidget(QStringLiteral(":/res/resources/newui/cameraset/bkg_blur%1.png").arg(language),
                                           tileSize(), CustomImageNodeWidget::VirtualBackground, kTileBorder,
                                           kTileRadius, kTileRadius, section);
    auto *transparent =
        new CustomImageNodeWidget(QStringLiteral(":/res/resources/newui/cameraset/bkg_transparent%1.png").arg(language),
                                  tileSize(), CustomImageNodeWidget::VirtualBackground, kTileBorder, kTileRadius,
                                  kTileRadius, section);
    // The order must match the constants in CameraBackgroundTileSlots: updateUploadTile looks for
    // the upload tile at position 1, and user pictures are counted from 4.
    QList<CustomImageNodeWidget *> made{none, upload, blur, transparent};
    for (CustomImageNodeWidget *tile : qAsConst(made))
        m_grid.append(tile);
    made << loadUserTiles(section, true, 0) << loadDefaultTiles(section, true, 0);
    placeFrom(kFirstPictureTile);
    return made;
}

QList<CustomImageNodeWidget *> CameraDialogBackgroundTiles::loadRemaining(QWidget *section)
{
    QList<CustomImageNodeWidget *> made = loadUserTiles(section, false, 0);
    made << loadDefaultTiles(section, false, 0);
    // The first six tiles already have their places, so only those from position 6 on are placed.
    if (m_grid.count() > kFirstViewTiles)
        placeFrom(kFirstViewTiles);
    return made;
}

CustomImageNodeWidget *CameraDialogBackgroundTiles::addUploaded(QWidget *section, const QString &copy)
{
    // Only the tile and the counter change here. Positions stay right only if the store's list has
    // the copy at its head too, and the tile gets its place when the caller runs placeFrom.
    CustomImageNodeWidget *tile = createTile(kFirstPictureTile, copy, CustomImageNodeWidget::UserBackground, section);
    ++m_iShownUserCount;
    return tile;
}

void CameraDialogBackgroundTiles::placeFrom(int position)
{
    m_grid.relayoutFrom(position);
}

bool CameraDialogBackgroundTiles::updateUploadTile()
{
    auto *upload = qobject_cast<CustomOperationNodeWidget *>(m_grid.at(kUploadTile));
    // Without an upload tile the answer is false, the same as for a full list.
    if (!upload)
        return false;
    const bool more = m_store.userBackgroundCount() < kUserPictureLimit;
    upload->setIcon(!more, QString::fromLatin1(more ? CustomOperationNodeWidget::kUploadIcon : CustomOperationNodeWidget::kUploadDisabledIcon));
    return more;
}

bool CameraDialogBackgroundTiles::removeUserTile(int position)
{
    // With two user tiles, positions 4 and 5 are accepted; 6 would already be a shipped picture.
    if (position < kFirstPictureTile || position >= kFirstPictureTile + m_iShownUserCount)
        return false;
    m_grid.takeFromGridFrom(position);
    dropTile(m_grid.takeAt(position));
    // Tiles follow the list order, so position 5 is list index 1.
    m_store.removeUserBackground(position - kFirstPictureTile);
    --m_iShownUserCount;
    return true;
}

// A full first view loses the tile behind the removed one as well and is
// filled again from the lists, so no picture shows twice or goes missing.
QList<CustomImageNodeWidget *> CameraDialogBackgroundTiles::refillAfterRemoval(QWidget *section, int position,
                                                                              int countBefore)
{
    m_store.saveUserBackgrounds();
    updateUploadTile();
    QList<CustomImageNodeWidget *> made;
    // Say three user pictures exist and the first two have tiles at 4 and 5. Removing position 4
    // moves the second picture there; its tile is dropped as well and the user count falls to 0.
    // Loading from index 0 then makes tiles for the second and third pictures, and the count is 2
    // again.
    if (countBefore == kFirstViewTiles && position < m_grid.count()) {
        // The tile now at this position is a user picture if its index is below the user count,
        // otherwise a shipped one; the matching counter must go down.
        if (position - kFirstPictureTile < m_iShownUserCount)
            --m_iShownUserCount;
        else
            --m_iShownDefaultCount;
        dropTile(m_grid.takeAt(position));
    }
    if (countBefore == kFirstViewTiles) {
        // User pictures ahead of the removed position keep their tiles, so loading starts at its
        // index.
        made << loadUserTiles(section, true, position - kFirstPictureTile);
        // Starting at 0 repeats nothing: tiles still standing are fixed ones or user pictures
        // ahead of the removed one, so no shipped picture has a tile here.
        made << loadDefaultTiles(section, true, 0);
    }
    placeFrom(position);
    return made;
}

CustomImageNodeWidget *CameraDialogBackgroundTiles::createTile(int position, const QString &path, int nodeKind,
                                                               QWidget *parent)
{
    auto *tile = new CustomImageNodeWidget(path, tileSize(), nodeKind, kTileBorder, kTileRadius, kTileRadius, parent);
    tile->setIndex(position);
    if (nodeKind == CustomImageNodeWidget::VirtualBackground) {
        // Cuts off the install directory: "/opt/app/defaultimages/virtualbackground/a.png" becomes
        // "/defaultimages/virtualbackground/a.png". A path without that folder is kept whole.
        const int from = path.indexOf(QLatin1String(kShippedFolder));
        tile->setSecondImagePath(from < 0 ? path : path.mid(from));
    }
    m_grid.insert(position, tile);
    // A child added to a parent that is already visible stays hidden until it is shown.
    tile->show();
    return tile;
}

QList<CustomImageNodeWidget *> CameraDialogBackgroundTiles::loadUserTiles(QWidget *parent, bool firstView, int from)
{
    QList<CustomImageNodeWidget *> made = loadTiles(parent, firstView, from, true);
    if (!firstView && !m_store.userBackgrounds().isEmpty())
        updateUploadTile();
    return made;
}

QList<CustomImageNodeWidget *> CameraDialogBackgroundTiles::loadDefaultTiles(QWidget *parent, bool firstView,
                                                                            int from)
{
    return loadTiles(parent, firstView, from, false);
}

QList<CustomImageNodeWidget *> CameraDialogBackgroundTiles::loadTiles(QWidget *parent, bool firstView, int from,
                                                                     bool user)
{
    const QStringList &pictures = user ? m_store.userBackgrounds() : m_store.builtinBackgrounds();
    // A reference, so the assignments below update the counter of the chosen list.
    int &shown = user ? m_iShownUserCount : m_iShownDefaultCount;
    const int kind = user ? CustomImageNodeWidget::UserBackground : CustomImageNodeWidget::VirtualBackground;
    QList<CustomImageNodeWidget *> made;
    if (pictures.isEmpty())
        return made;
    if (firstView) {
        int count = m_grid.count();
        if (count >= kFirstViewTiles)
            return made;
        int taken = 0;
        // With four tiles in the grid and three pictures, from 0 makes two tiles, at positions 4
        // and 5, and shown becomes 2.
        for (int i = qMax(from, 0); i < pictures.size() && count < kFirstViewTiles; ++i, ++taken, ++count)
            made << createTile(count, pictures.at(i), kind, parent);
        // Pictures before from count as having tiles already, so the caller must pass a start for
        // which that is true.
        shown = qMax(from, 0) + taken;
        return made;
    }
    // Continues behind the pictures that have tiles. The grid's count grows with each insertion,
    // so every new tile goes to the end.
    for (int i = shown; i < pictures.size(); ++i)
        made << createTile(m_grid.count(), pictures.at(i), kind, parent);
    shown = pictures.size();
    return made;
}
