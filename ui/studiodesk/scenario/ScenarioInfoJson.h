#pragma once

#include "studiodesk/ScenarioInfo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

// The JSON of the earlier interface's "restorescenario.ini". Reading takes
// what a hand-edited file holds: a missing key or one of another JSON type
// reads as empty text, 0 or false (unless a default is named), bad array
// elements are skipped with a log line, and arrays are read up to
// MaxElements elements. Every record part that could not be read (a
// skipped element, an array or object member of another type, elements past
// the bound) is counted in *skipped, so the owner knows the file was not
// read whole. Writing puts every field of every record; the document orders
// the keys.
class ScenarioInfoJson
{
public:
    // Elements read from one array; the rest are skipped with one log line.
    static constexpr int MaxElements = 1000;

    // False when "scenes" held no element at all (the caller makes the
    // default scene then).
    static bool parseScenarioInfo(const QJsonObject &object, ScenarioInfo &scenario, int &skipped);
    static bool parseScenesInfo(const QJsonValue &value, QList<SceneInfo> &scenes, int &skipped);
    static void parseSingleSceneInfo(const QJsonObject &object, SceneInfo &scene, int &skipped);
    static void parseChannelsInfo(const QJsonValue &value, QList<ChannelInfo> &channels, int &skipped);
    static void parseSingleChannelInfo(const QJsonObject &object, ChannelInfo &channel, int &skipped);
    static void parseSourcesInfo(const QJsonValue &value, QList<SourceInfo> &sources, int &skipped);
    static void parseStickersInfo(const QJsonValue &value, QList<StaticStickerInfo> &stickers, int &skipped);
    static void parseSingleStickerInfo(const QJsonObject &object, StaticStickerInfo &sticker, int &skipped);

    static QJsonObject buildScenarioInfo(const ScenarioInfo &scenario);
    static void buildScenesInfo(const QList<SceneInfo> &scenes, QJsonArray &array);
    static void buildChannelsInfo(const QList<ChannelInfo> &channels, QJsonArray &array);
    static void buildSourcesInfo(const QList<SourceInfo> &sources, QJsonArray &array);
    static void buildStickersInfo(const QList<StaticStickerInfo> &stickers, QJsonArray &array);
};
