/*
 * Builds the property maps for source events and sends them to the tracker. Both
 * trackSourceOperation overloads share operationProperties, so they report the same four values
 * and differ in the added source_from. Screen types go out as a separate event. No state is kept
 * between calls.
 */
#include "ContentAreaTracking.h"

#include "studiodesk/BridgeConnector.h"
#include "capture/CSaTrack.h"
#include "studiodesk/ChannelType.h"
#include "studiodesk/SourceType.h"

QVariantMap ContentAreaTracking::operationProperties(int channelType, QString sourceType,
                                                     const QString &operationType, int sourceCount)
{
    // Both conditions must hold: an image in a content area stays "Image", and a video in the
    // background keeps its own type. The parameter is a copy, so the caller's text is untouched.
    if (sourceType == QLatin1String("Image") && channelType == ChannelType::Background)
        sourceType = QStringLiteral("Background Image");
    return {{QStringLiteral("operation_type"), operationType},
            {QStringLiteral("channel_type"), BridgeConnector::getInstance()->getChannelTypeName(channelType)},
            {QStringLiteral("source_type"), sourceType},
            {QStringLiteral("source_count"), sourceCount}};
}

void ContentAreaTracking::trackSourceOperation(int channelType, QString sourceType, const QString &operationType,
                                               int sourceCount, const QString &sourceFrom)
{
    QVariantMap properties = operationProperties(channelType, std::move(sourceType), operationType, sourceCount);
    // This overload sends the key even when sourceFrom is empty; the shorter overload leaves it
    // out.
    properties.insert(QStringLiteral("source_from"), sourceFrom);
    CSaTrack::CreateInstance()->track(QStringLiteral("SourceOperate"), properties);
}

void ContentAreaTracking::trackSourceOperation(int channelType, QString sourceType, const QString &operationType,
                                               int sourceCount)
{
    CSaTrack::CreateInstance()->track(QStringLiteral("SourceOperate"),
                                      operationProperties(channelType, std::move(sourceType), operationType,
                                                          sourceCount));
}

void ContentAreaTracking::trackScreenType(int sourceType)
{
    CSaTrack::CreateInstance()->track(QStringLiteral("sharescreen"),
                                      {{QStringLiteral("screen_type"), screenTypeName(sourceType)}});
}

// These texts are values in recorded events, so changing one splits the statistics for that type.
QString ContentAreaTracking::screenTypeName(int sourceType)
{
    switch (sourceType) {
    case SourceType::SharedScreen:
        return QStringLiteral("desktop");
    case SourceType::SharedWindow:
        return QStringLiteral("app");
    case SourceType::AirPlayMirror:
        return QStringLiteral("mirror_AirPlay");
    case SourceType::AndroidMirror:
        return QStringLiteral("mirror_lumetra");
    // A camera or file source ends here, and the event is still sent, with an empty screen_type.
    default:
        return QString();
    }
}
