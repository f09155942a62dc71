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
    // What an audio source shows once it plays, and while it starts.
    static QString audioPicture();
    static QString audioLoadingPicture(bool chinese);

private:
    static QString path(const QString &fileName);

    QVector<QPixmap> m_pictures;
};
