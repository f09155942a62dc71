#pragma once

#include "studiodesk/BeautySettings.h"
#include "studiodesk/PropertySettings.h"
#include "studiodesk/SourceInfo.h"

#include <QList>
#include <QRectF>
#include <QString>

// One channel of an earlier-interface scene; equal to another when the
// identifiers are.
struct ChannelInfo
{
    QString channelId;
    QString name;
    int type = 0;   // a ChannelType code; every creator sets it
    bool visible = false;
    QString sourceSel;   // decimal text of the selected source's index
    int animationType = 0;
    QString animationSpan = QStringLiteral("1");
    BeautySettings beautySettings;
    PropertySettings propertySettings;
    QRectF geometry;
    QList<SourceInfo> sources;
    QString contentDir;

    bool operator==(const ChannelInfo &other) const { return channelId == other.channelId; }
};
