#pragma once

#include <QString>

// A saved IP camera. The address may carry user and password; it stays in
// the camera store and is never logged.
struct WebCamInfo
{
    QString id;
    QString name;
    QString url;
};
