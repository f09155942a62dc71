#pragma once

#include <QJsonObject>
#include <QString>

// The sticker layout table compiled into the library: one JSON object whose
// members are sticker names, each saying how that sticker is placed on a face.
class StickerLayoutTable
{
public:
    static const char *text();
    // The entry of a sticker; empty for a name the table does not hold.
    static QJsonObject entry(const QString &name);
};
