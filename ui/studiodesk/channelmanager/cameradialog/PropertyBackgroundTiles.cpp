#include "PropertyBackgroundTiles.h"

#include "studiodesk/channelmanager/CustomImageNodeWidget.h"
#include "studiodesk/channelmanager/CustomOperationNodeWidget.h"

#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QPen>

namespace {

const QSize kPropertyTileSize(118, 64);
const int kPropertyTileBorder = 4;
const int kPropertyCornerRadius = 8;
const int kPropertyOuterRadius = 12;

CustomImageNodeWidget *propertyPictureTile(const QString &path, int nodeKind, QWidget *parent)
{
    return new CustomImageNodeWidget(path, kPropertyTileSize, nodeKind, kPropertyTileBorder, kPropertyCornerRadius,
                                     kPropertyOuterRadius, parent);
}

} // namespace

PropertyBackgroundTiles::PropertyBackgroundTiles()
    : m_grid(kColumns)
{
}

void PropertyBackgroundTiles::prepare(const QString &cacheDir, const QString &appDir)
{
    m_store.openUserFolder(cacheDir, appDir);
}

QList<CustomImageNodeWidget *> PropertyBackgroundTiles::buildFixed(QWidget *section, QGridLayout *grid, bool chinese)
{
    m_grid.adopt(grid);
    auto *none = new CustomOperationNodeWidget(QStringLiteral(":/resources/channels/no_image.png"),
                                               kPropertyTileSize, QColor(0xF7, 0xF7, 0xF7), kPropertyTileBorder,
                                               kPropertyCornerRadius, kPropertyOuterRadius, 0, QString(), section);
    none->setSelectedFrameImage(QStringLiteral(":/resources/channels/virtualbg_border.png"));
    auto *upload = new CustomOperationNodeWidget(QString::fromLatin1(CustomOperationNodeWidget::kUploadIcon),
                                                 QSize(116, 62), QColor(0xFF, 0xFF, 0xFF), 5, kPropertyCornerRadius,
                                                 kPropertyOuterRadius, 5,
                                                 QCoreApplication::translate("PropertySettingWidget", "Upload Image"),
                                                 section);
    upload->setObjectName(QStringLiteral("uploadTile"));
    upload->setBorderPen(QPen(QColor(0xAB, 0xAD, 0xBF), 1, Qt::DashLine));
    upload->setHoverFrameImage(QStringLiteral(":/resources/channels/virtualbg_hoverborder.png"));
    QFont caption = upload->font();
    caption.setPixelSize(11);
    upload->setTextStyle(caption, QColor(0x78, 0x79, 0x7B));
    // The studio keeps one set of these two pictures, the camera windows'.
    const QString language = chinese ? QString() : QStringLiteral("_en");
    CustomImageNodeWidget *blur =
        propertyPictureTile(QStringLiteral(":/res/resources/newui/cameraset/bkg_blur%1.png").arg(language),
                    CustomImageNodeWidget::VirtualBackground, section);
    CustomImageNodeWidget *transparent =
        propertyPictureTile(QStringLiteral(":/res/resources/newui/cameraset/bkg_transparent%1.png").arg(language),
                    CustomImageNodeWidget::VirtualBackground, section);
    const QList<CustomImageNodeWidget *> made{none, upload, blur, transparent};
    for (CustomImageNodeWidget *tile : made)
        m_grid.append(tile);
    return made;
}

QList<CustomImageNodeWidget *> PropertyBackgroundTiles::loadPictures(QWidget *section)
{
    m_store.loadUserBackgrounds();
    m_store.loadBuiltinBackgrounds();
    QList<CustomImageNodeWidget *> made;
    for (const QString &path : m_store.userBackgrounds())
        made << createTile(m_grid.count(), path, CustomImageNodeWidget::UserBackground, section);
    for (const QString &path : m_store.builtinBackgrounds())
        made << createTile(m_grid.count(), path, CustomImageNodeWidget::VirtualBackground, section);
    placeFrom(kFirstPictureTile);
    updateUploadTile();
    return made;
}

CustomImageNodeWidget *PropertyBackgroundTiles::addUploaded(QWidget *section, const QString &copy)
{
    return createTile(kFirstPictureTile, copy, CustomImageNodeWidget::UserBackground, section);
}

bool PropertyBackgroundTiles::updateUploadTile()
{
    auto *upload = qobject_cast<CustomOperationNodeWidget *>(m_grid.at(kUploadTile));
    if (!upload)
        return false;
    const bool more = m_store.canAddUserPicture();
    upload->setIcon(!more, QString::fromLatin1(more ? CustomOperationNodeWidget::kUploadIcon
                                                    : CustomOperationNodeWidget::kUploadDisabledIcon));
    return more;
}

bool PropertyBackgroundTiles::isUserTile(int position) const
{
    return position >= kFirstPictureTile && position < kFirstPictureTile + m_store.userBackgrounds().size();
}

bool PropertyBackgroundTiles::removeUserTile(int position)
{
    if (!isUserTile(position))
        return false;
    m_grid.takeFromGridFrom(position);
    if (CustomImageNodeWidget *tile = m_grid.takeAt(position)) {
        // The tile is deleted from inside its own click.
        tile->hide();
        tile->deleteLater();
    }
    m_store.removeUserBackground(position - kFirstPictureTile);
    placeFrom(position);
    return true;
}

CustomImageNodeWidget *PropertyBackgroundTiles::createTile(int position, const QString &path, int nodeKind,
                                                           QWidget *parent)
{
    CustomImageNodeWidget *tile = propertyPictureTile(path, nodeKind, parent);
    tile->setIndex(position);
    m_grid.insert(position, tile);
    tile->show();
    return tile;
}
