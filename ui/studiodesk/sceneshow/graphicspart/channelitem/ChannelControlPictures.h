#pragma once

#include <QPixmap>
#include <QString>
#include <QVector>

// The pictures of a channel item's frame handles and tool-bar controls,
// loaded once from the item's picture folder.
class ChannelControlPictures
{
public:
    ChannelControlPictures();

    // A null picture for a name outside the set.
    const QPixmap &picture(const QString &fileName) const;
    // Any picture of the item's folder, by file name.
    static QString path(const QString &fileName);

private:
    QVector<QPixmap> m_pictures;
};
