/*
 * Creates the picture tiles of three grids and keeps the background grid in step with the stored
 * list of user pictures. A page is built first: its fixed tiles go in by index, and tiles made
 * from lists follow them. New tiles are handed back so that the caller can connect their signals.
 * Uploading and removing change the grid and the store together, because entry n of the user list
 * is taken to be tile kFirstListTile + n. Both end with a saved list, a refreshed upload tile and
 * a new layout.
 */
#include "CameraSetTilePages.h"
#include "studiodesk/FileDialogFolder.h"

#include "studiodesk/channelmanager/CustomBorderImageNodeWidget.h"
#include "studiodesk/TiledImageWidget.h"


#include <QCoreApplication>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QVector>

#include <algorithm>

namespace {

const char kNoneTile[] = ":/res/resources/newui/cameraset/no_select.png";
const char kNoneTileChecked[] = ":/res/resources/newui/cameraset/no_select_checked.png";
const char kUploadPicture[] = ":/res/resources/newui/cameraset/addvb_normal.png";
const char kUploadDisabled[] = ":/res/resources/newui/cameraset/addvb_disabled.png";
// Start of the part of a built-in picture's path that a tile answers with. addBackgroundTile
// searches for this text and keeps it, leading slash included, so changing it changes the value
// tiles are found by.
const char kBuiltinFolder[] = "/defaultimages/virtualbackground";
// The whole tile is 4 pixels wider and 4 pixels taller than the picture (90 to 86, 52 to 48).
// Bordered built-in tiles are given both sizes, plain picture tiles just the inner one.
const QSize kCameraTileSize(90, 52);
const QSize kCameraTilePicture(86, 48);

// The third picture is the one for the disabled state, as the upload tile shows; here it repeats
// the normal picture, so a disabled "none" tile looks like an unchecked one.
TiledImageWidget *noneTile(QWidget *parent)
{
    return new TiledImageWidget(QLatin1String(kNoneTile), QLatin1String(kNoneTileChecked), QLatin1String(kNoneTile),
                                kCameraTileSize, parent);
}

CustomImageNodeWidget *pictureTile(const QString &picture, int kind, QWidget *parent)
{
    return new CustomImageNodeWidget(picture, kCameraTilePicture, kind, 2, 2, 2, parent);
}

} // namespace

QList<CustomImageNodeWidget *> CameraSetTilePages::buildBackgroundPage(QWidget *content, bool chinese)
{
    m_backgroundTiles.build(content, true);
    // Only the two labelled pictures depend on the language: for blur this gives bkg_blur.png in
    // Chinese and bkg_blur_en.png otherwise.
    const QString language = chinese ? QString() : QStringLiteral("_en");
    CustomImageNodeWidget *none = noneTile(content);
    auto *upload = new TiledImageWidget(QLatin1String(kUploadPicture), QLatin1String(kUploadPicture),
                                        QLatin1String(kUploadDisabled), kCameraTilePicture, content);
    CustomImageNodeWidget *transparent = pictureTile(
        QStringLiteral(":/res/resources/newui/cameraset/bkg_transparent%1.png").arg(language),
        CustomImageNodeWidget::VirtualBackground, content);
    CustomImageNodeWidget *blur = pictureTile(QStringLiteral(":/res/resources/newui/cameraset/bkg_blur%1.png").arg(language),
                                              CustomImageNodeWidget::VirtualBackground, content);
    // This order fixes the indexes 0 to 3 that kUploadTile, kTransparentTile, kBlurTile and
    // kFirstListTile stand for. Moving a tile here means changing those constants too.
    for (CustomImageNodeWidget *tile : {none, static_cast<CustomImageNodeWidget *>(upload), transparent, blur})
        m_backgroundTiles.append(tile);
    QList<CustomImageNodeWidget *> choosing{none, transparent, blur};
    // User pictures have to precede the built-in ones, as removal works out list entries from
    // positions. Both helpers start at the current tile count: with three user pictures these take
    // 4 to 6 and the built-in ones begin at 7.
    choosing << addUserBackgroundTiles(content) << addBuiltinBackgroundTiles(content, 0);
    m_backgroundTiles.relayoutFrom(kFirstListTile);
    return choosing;
}

QList<CustomImageNodeWidget *> CameraSetTilePages::buildStickerPage(QWidget *content, const QString &appDir)
{
    m_stickerTiles.build(content, false);
    CustomImageNodeWidget *none = noneTile(content);
    m_stickerTiles.append(none);
    return QList<CustomImageNodeWidget *>{none} << addStickerTiles(content, appDir);
}

CustomImageNodeWidget *CameraSetTilePages::buildAvatarPage(QWidget *content)
{
    m_avatarTiles.build(content, true);
    CustomImageNodeWidget *none = noneTile(content);
    m_avatarTiles.append(none);
    return none;
}

QList<CustomImageNodeWidget *> CameraSetTilePages::addAvatarTiles(QWidget *page, const QList<V3DAvatarInfo> &avatars,
                                                                  const QString &cacheDir)
{
    QList<CustomImageNodeWidget *> made;
    for (const V3DAvatarInfo &avatar : avatars) {
        CustomImageNodeWidget *tile =
            pictureTile(cacheDir + QLatin1Char('/') + avatar.posterName, CustomImageNodeWidget::Avatar, page);
        tile->setDownloadState(avatar.downloadstate);
        m_avatarTiles.append(tile);
        // A child widget added to a parent that is already visible stays hidden in Qt until it is
        // shown explicitly, which matters when the catalogue is refreshed with the window open.
        tile->show();
        made << tile;
    }
    return made;
}

void CameraSetTilePages::removeAvatarTiles()
{
    // The tiles leave the layout first and are destroyed afterwards. Index 1 is taken again and
    // again because the list shrinks: three tiles become two, then one, and tile 0 remains. The
    // delete is immediate, so this must not run from a signal sent by one of these tiles.
    m_avatarTiles.takeFromGridFrom(1);
    while (m_avatarTiles.count() > 1)
        delete m_avatarTiles.takeAt(1);
}

QList<CustomImageNodeWidget *> CameraSetTilePages::addStickerTiles(QWidget *parent, const QString &appDir)
{
    QList<CustomImageNodeWidget *> made;
    for (const QString &file : CameraSetBackgroundStore::dynamicStickers(appDir)) {
        CustomImageNodeWidget *tile = pictureTile(file, CustomImageNodeWidget::Sticker, parent);
        // The tile answers with the path relative to the application folder: for "/app" and
        // "/app/x/a.gif" that is "/x/a.gif". Saved settings hold this form, and the window puts
        // the folder back in front for the preview. It relies on each file path starting with
        // appDir.
        tile->setSecondImagePath(file.mid(appDir.length()));
        m_stickerTiles.append(tile);
        made << tile;
    }
    return made;
}

CustomImageNodeWidget *CameraSetTilePages::addBackgroundTile(int position, const QString &picture, int kind,
                                                             QWidget *parent, const QString &fullPath)
{
    CustomImageNodeWidget *tile = nullptr;
    if (kind == CustomImageNodeWidget::VirtualBackground) {
        tile = new CustomBorderImageNodeWidget(picture, kCameraTileSize, kCameraTilePicture, kind, parent);
        // Cuts off the installation's own folder, so
        // "/opt/app/defaultimages/virtualbackground/a.png" answers
        // "/defaultimages/virtualbackground/a.png". A path without that folder is kept whole.
        const int from = fullPath.indexOf(QLatin1String(kBuiltinFolder));
        tile->setSecondImagePath(from < 0 ? fullPath : fullPath.mid(from));
    } else {
        tile = pictureTile(picture, kind, parent);
    }
    tile->setIndex(position);
    m_backgroundTiles.insert(position, tile);
    return tile;
}

QList<CustomImageNodeWidget *> CameraSetTilePages::addUserBackgroundTiles(QWidget *parent)
{
    QList<CustomImageNodeWidget *> made;
    // With no user pictures the upload tile is left in the state it was created with.
    if (m_backgrounds.userBackgrounds().isEmpty())
        return made;
    int position = m_backgroundTiles.count();
    for (const QString &path : m_backgrounds.userBackgrounds())
        made << addBackgroundTile(position++, path, CustomImageNodeWidget::UserBackground, parent, QString());
    updateUploadTileState();
    return made;
}

QList<CustomImageNodeWidget *> CameraSetTilePages::addBuiltinBackgroundTiles(QWidget *parent, int first)
{
    const QStringList &thumbs = m_backgrounds.builtinThumbs();
    const QStringList &pictures = m_backgrounds.thumbPictures();
    QList<CustomImageNodeWidget *> made;
    int position = m_backgroundTiles.count();
    // The two lists run in parallel: the thumbnail is what the tile shows, the picture of the same
    // index is what it stands for. The loop ends with the shorter list, and a negative first
    // counts as 0.
    for (int p = qMax(first, 0); p < thumbs.size() && p < pictures.size(); ++p)
        made << addBackgroundTile(position++, thumbs.at(p), CustomImageNodeWidget::VirtualBackground, parent,
                                  pictures.at(p));
    return made;
}

QStringList CameraSetTilePages::chooseUserPictures(QWidget *window)
{
    // A cancelled dialog gives an empty list, which uploadUserPictures accepts and answers with no
    // tiles.
    const QStringList files = QFileDialog::getOpenFileNames(
        window, QCoreApplication::translate("CameraSetWindow", "Open local image files"),
        FileDialogFolder::start(FileDialogFolder::Kind::Pictures),
        QCoreApplication::translate("CameraSetWindow", "Image Files(*.jpg *.jpeg *.bmp *.png *.svg);"));
    FileDialogFolder::remember(files);
    return files;
}

QList<CustomImageNodeWidget *> CameraSetTilePages::uploadUserPictures(QWidget *window, const QStringList &files)
{
    if (files.isEmpty()) {
        qInfo() << "no selete files, upload over";
        return {};
    }
    // Count and byte size can be checked before anything is copied. Whether a file is a picture,
    // and whether it has too many pixels, is known only from the copying, so those notices are
    // gathered in refused and shown afterwards.
    for (const QString &notice : uploadNotices(files))
        CameraSetBackgroundStore::showNotice(window, notice);
    QStringList refused;
    // The new tiles get the same parent as the "none" tile, so the background page must have been
    // built before.
    const QList<CustomImageNodeWidget *> made =
        addUserPictures(files, m_backgroundTiles.at(0)->parentWidget(), refused);
    for (const QString &notice : qAsConst(refused))
        CameraSetBackgroundStore::showNotice(window, notice);
    qInfo() << "current node count is " << m_backgroundTiles.count() << "upload back image over";
    return made;
}

QList<CustomImageNodeWidget *> CameraSetTilePages::addUserPictures(const QStringList &files, QWidget *parent,
                                                                   QStringList &refused)
{
    QList<CustomImageNodeWidget *> made;
    if (m_backgroundTiles.count() > kFirstListTile) {
        qInfo() << "remove non-operation nodes";
        // Tiles behind the fixed ones are taken out of the layout but stay listed. The relayout
        // after the loop puts old and new ones back in their shifted places.
        m_backgroundTiles.takeFromGridFrom(kFirstListTile);
    }
    // The stored count is read again on each pass, so a refused file uses up no place: with 18
    // pictures listed and a limit of twenty, copying goes on until two files have succeeded.
    for (int j = 0; j < files.size() && m_backgrounds.userBackgroundCount() < kUserBackgroundLimit; ++j) {
        QString copy;
        const UserPictureCopy::Result result = m_backgrounds.copyInUserPicture(files.at(j), j, &copy);
        // Files too large in bytes had their notice before the copying.
        if (result == UserPictureCopy::Result::NotPicture)
            refused << CameraSetBackgroundStore::notPictureNotice();
        else if (result == UserPictureCopy::Result::TooLarge
                 && QFileInfo(files.at(j)).size() <= CameraSetBackgroundStore::kMaxUserPictureBytes)
            refused << CameraSetBackgroundStore::sizeNotice();
        if (result != UserPictureCopy::Result::Copied)
            continue;
        // Inserting at the same position each time reverses the order: files A and B end up as B,
        // A, in front of the older pictures.
        CustomImageNodeWidget *tile =
            addBackgroundTile(kFirstListTile, copy, CustomImageNodeWidget::UserBackground, parent, QString());
        tile->show();
        made << tile;
    }
    m_backgroundTiles.relayoutFrom(kFirstListTile);
    m_backgrounds.saveUserBackgrounds();
    updateUploadTileState();
    return made;
}

QStringList CameraSetTilePages::uploadNotices(const QStringList &files) const
{
    QStringList notices;
    // Counts every chosen file, including ones that may be refused later: 18 listed and 3 chosen
    // make 21, which exceeds twenty and gives one notice. The upload still fills the places that
    // are left.
    if (files.size() + m_backgrounds.userBackgroundCount() > kUserBackgroundLimit)
        notices << CameraSetBackgroundStore::limitNotice();
    qInfo() << QStringLiteral("will add (%1) image, total count:%2")
                   .arg(files.size())
                   .arg(files.size() + m_backgrounds.userBackgroundCount());
    for (const QString &file : files) {
        if (QFileInfo(file).size() > CameraSetBackgroundStore::kMaxUserPictureBytes) {
            qInfo() << QStringLiteral("the file(%1) size has exceed 5M").arg(file);
            notices << CameraSetBackgroundStore::sizeNotice();
        }
    }
    return notices;
}

bool CameraSetTilePages::removeUserBackground(int position)
{
    // With three user pictures only positions 4, 5 and 6 pass, so neither the fixed tiles nor the
    // built-in pictures can be removed.
    if (position < kFirstListTile || position >= kFirstListTile + m_backgrounds.userBackgrounds().size())
        return false;
    m_backgroundTiles.takeFromGridFrom(position);
    // deleteLater, because the request may come from a signal of this very tile, which has to
    // survive until that signal has returned.
    if (CustomImageNodeWidget *tile = m_backgroundTiles.takeAt(position))
        tile->deleteLater();
    // Translates the grid position into the list entry: tile 5 is entry 1. The entry goes before
    // the list is saved and before the upload tile is refreshed, since both read the shortened
    // list.
    m_backgrounds.removeUserBackground(position - kFirstListTile);
    m_backgrounds.saveUserBackgrounds();
    updateUploadTileState();
    m_backgroundTiles.relayoutFrom(position);
    return true;
}

void CameraSetTilePages::updateUploadTileState()
{
    // The cast yields null for a null or differently typed tile, and then nothing is changed.
    if (auto *upload = qobject_cast<TiledImageWidget *>(m_backgroundTiles.at(kUploadTile)))
        upload->setItemEnabled(m_backgrounds.userBackgroundCount() < kUserBackgroundLimit);
}
