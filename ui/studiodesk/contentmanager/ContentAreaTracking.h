#pragma once

#include <QString>
#include <QVariantMap>

// The usage events of a content area's sources.
class ContentAreaTracking
{
public:
    // A picture of the background area counts as a background picture.
    static void trackSourceOperation(int channelType, QString sourceType, const QString &operationType,
                                     int sourceCount, const QString &sourceFrom);
    // The same without where the source came from, as the older source strip records it.
    static void trackSourceOperation(int channelType, QString sourceType, const QString &operationType,
                                     int sourceCount);
    // Every new source reports its screen type, empty for all but shares and mirrors.
    static void trackScreenType(int sourceType);

private:
    static QVariantMap operationProperties(int channelType, QString sourceType, const QString &operationType,
                                           int sourceCount);
    static QString screenTypeName(int sourceType);
};
