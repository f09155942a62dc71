#pragma once

#include <QString>

// The usage events of a content area's sources.
class ContentAreaTracking
{
public:
    // A picture of the background area counts as a background picture.
    static void trackSourceOperation(int channelType, QString sourceType, const QString &operationType,
                                     int sourceCount, const QString &sourceFrom);
    // Every new source reports its screen type, empty for all but shares and mirrors.
    static void trackScreenType(int sourceType);

private:
    static QString screenTypeName(int sourceType);
};
