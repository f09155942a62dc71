/*
 * Answers a classroom page's calls with fixed JSON text and checks the picture list it sends.
 * Nothing here changes state.
 */
#include "ClassroomCloudDiskBridge.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

ClassroomCloudDiskBridge::ClassroomCloudDiskBridge(VyoWebView *view, FromType fromType, QWidget *parent)
    : CloudDiskBridge(view, fromType, parent)
{
}

void ClassroomCloudDiskBridge::showImages(const QString &fileInfos, int currentIndex)
{
    Q_UNUSED(currentIndex)
    qInfo("ClassroomCloudDiskBridge::showImages");
    if (fromType() != FromClassroom)
        return;
    QJsonParseError error;
    // Parsed only to learn whether the text is valid JSON; the resulting document is dropped.
    QJsonDocument::fromJson(fileInfos.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        qInfo("parse json error!");
}

QString ClassroomCloudDiskBridge::lessonInfo()
{
    // Both values are strings, so the page receives "1" and "0" in quotes, not numbers.
    const QJsonObject lesson{{QStringLiteral("identity"), QStringLiteral("1")},
                             {QStringLiteral("lessonId"), QStringLiteral("0")}};
    return QString::fromUtf8(QJsonDocument(lesson).toJson(QJsonDocument::Compact));
}

QString ClassroomCloudDiskBridge::classroomInfo()
{
    // An empty object, so the page can still parse the answer as JSON.
    return QStringLiteral("{}");
}
