#pragma once

#include "ScenarioFixture.h"
#include "studiodesk/SourceData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// A scenario of one scene for the content-area panel, written as the file
// holds it: channels front-most first, each with its sources.
namespace ContentPanelFixture {

const QString kScene = QStringLiteral("{scene-1}");

inline QJsonObject source(const QString &id, int type, int fileType = 0, const QString &name = QStringLiteral("src"))
{
    return {{"sourceId", id},
            {"type", QString::number(type)},
            {"fileType", fileType},
            {"name", name},
            {"ext", QString()},
            {"description", QString()}};
}

inline QJsonArray sources(const QStringList &ids, int type = 0, int fileType = 5)
{
    QJsonArray array;
    for (const QString &id : ids)
        array.append(source(id, type, fileType, id));
    return array;
}

inline QJsonObject channel(const QString &id, const QJsonArray &sourceList = {}, const QString &sourceSel = {},
                           int type = 3)
{
    return {{"channelId", id},
            {"name", QStringLiteral("Area %1").arg(id)},
            {"type", QString::number(type)},
            {"visible", true},
            {"sourceSel", sourceSel},
            {"sources", sourceList}};
}

// Plain areas named by their ids, the last one the scene's background.
inline QJsonArray areas(const QStringList &ids)
{
    QJsonArray array;
    for (int i = 0; i < ids.size(); ++i)
        array.append(channel(ids.at(i), {}, {}, i + 1 == ids.size() ? 0 : 3));
    return array;
}

inline QByteArray scenario(const QJsonArray &channels, int channelSel)
{
    const QJsonObject scene{{"sceneId", kScene}, {"name", "Scene 1"}, {"channelSel", channelSel},
                            {"channels", channels}};
    const QJsonObject other{{"sceneId", "{scene-2}"}, {"name", "Scene 2"}, {"channelSel", 0},
                            {"channels", QJsonArray{channel("{other}")}}};
    return QJsonDocument(QJsonObject{{"scenario", QJsonObject{{"currentScene", kScene},
                                                              {"scenes", QJsonArray{scene, other}}}}})
        .toJson();
}

inline QStringList channelIds(EpisodeInfoManager &store)
{
    SceneData scene;
    store.getSceneData(kScene, scene);
    QStringList ids;
    for (const ChannelData &channel : scene.channels)
        ids << channel.channelId;
    return ids;
}

} // namespace ContentPanelFixture
