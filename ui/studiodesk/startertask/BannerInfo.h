#pragma once

#include <QImage>
#include <QJsonObject>
#include <QString>

// One banner the web service announces, with its poster once loaded.
struct BannerInfo
{
    QString bannerId;
    QString link;   // the page to open
    QString params; // comma-separated names of values the link wants ("ctoken")
    QString poster; // address of the poster picture
    QImage image;   // empty until loaded
    bool bLoaded = false;

    // A missing or non-string member reads as empty.
    static BannerInfo fromJson(const QJsonObject &banner);
};
