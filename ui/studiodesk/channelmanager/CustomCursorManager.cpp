/*
 * Turns a handle kind and an item's angle into a mouse cursor. The kind selects one of four arrow
 * pictures held by the shared manager, and each request rotates a copy, so the loaded pictures
 * stay unchanged.
 */
#include "CustomCursorManager.h"

#include <QPixmap>
#include <QTransform>

CustomCursorManager *CustomCursorManager::instance()
{
    static CustomCursorManager *const manager =
        new CustomCursorManager(QStringLiteral(":/cursor/resources/common_icons"));
    return manager;
}

CustomCursorManager::CustomCursorManager(const QString &pictureFolder, QObject *parent)
    : QObject(parent)
    , m_horizontal(pictureFolder + QStringLiteral("/win_sizehor.png"))
    , m_vertical(pictureFolder + QStringLiteral("/win_sizever.png"))
    , m_fallingDiagonal(pictureFolder + QStringLiteral("/win_fdiag.png"))
    , m_risingDiagonal(pictureFolder + QStringLiteral("/win_bdiag.png"))
{
}

// Opposite handles share a picture because a resize arrow points both ways: 3 and 7 both give the
// horizontal one.
const QImage *CustomCursorManager::pictureOf(int handleKind) const
{
    switch (handleKind) {
    case 3:
    case 7:
        return &m_horizontal;
    case 1:
    case 5:
        return &m_vertical;
    case 0:
    case 4:
        return &m_fallingDiagonal;
    case 2:
    case 6:
        return &m_risingDiagonal;
    default:
        return nullptr;
    }
}

QCursor CustomCursorManager::resizeCursor(int handleKind, double angle) const
{
    const QImage *picture = pictureOf(handleKind);
    if (!picture || picture->isNull())
        return QCursor(Qt::ArrowCursor);
    // Rotation by 45 degrees, say, enlarges the image, so the hot spot is left to Qt (-1, -1)
    // rather than computed.
    const QImage turned = picture->transformed(QTransform().rotate(angle), Qt::SmoothTransformation);
    return QCursor(QPixmap::fromImage(turned), -1, -1);
}
