#include "AvatarManager.h"

#include "CoreEngine.h"

#include <QColor>
#include <QFont>
#include <QPainter>

QString AvatarManager::getUserAvatarUrl(quint64 userId)
{
    VyoEngine::CoreEngine *core = VyoEngine::CoreEngine::instance();
    if (userId == 0 || core->getUserId() != userId)
        return QString();
    return core->getAvatarUrl();
}

QPixmap AvatarManager::getUserAvatar(quint64 userId)
{
    VyoEngine::CoreEngine *core = VyoEngine::CoreEngine::instance();
    if (userId == 0 || core->getUserId() != userId)
        return QPixmap();
    const int side = 96;
    const QImage avatar = core->getAvatarPicture();
    if (!avatar.isNull()) {
        const QImage filled = avatar.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        return QPixmap::fromImage(filled.copy((filled.width() - side) / 2, (filled.height() - side) / 2, side, side));
    }
    QString name = core->getNickName().trimmed();
    if (name.isEmpty())
        name = core->getUserName().trimmed();
    QPixmap picture(side, side);
    // One hue per user, so the same user always looks the same.
    picture.fill(QColor::fromHsv(int(userId % 360), 120, 200));
    if (name.isEmpty())
        return picture;
    QPainter painter(&picture);
    QFont font;
    font.setPixelSize(side / 2);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, name.left(1).toUpper());
    return picture;
}
