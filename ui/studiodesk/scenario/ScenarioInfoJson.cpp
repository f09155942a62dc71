/*
 * Converts the scene, channel, source and sticker records to and from QJsonObject trees.
 * parseScenarioInfo goes down level by level: each list method walks its array, reads one object
 * at a time into a fresh record and appends it, while one skipped counter is passed along by
 * reference and only grows. buildScenarioInfo goes through the same levels and fills each inner
 * array before inserting it. The two halves must agree on the key names and on which numbers are
 * held as text.
 */
#include "ScenarioInfoJson.h"

#include "studiodesk/scenario/JsonFields.h"

#include <QDebug>

namespace {

// The rectangle is kept as left, top, width and height, so right and bottom are not in the file. A
// missing key gives 0 for that number alone: with only a left of 12 and a width of 300 the result
// is (12, 0, 300, 0).
QRectF readRect(const QJsonObject &object)
{
    return QRectF(JsonFields::doubleFromText(object, "left"), JsonFields::doubleFromText(object, "top"),
                  JsonFields::doubleFromText(object, "width"), JsonFields::doubleFromText(object, "height"));
}

// Adds to the object and leaves its other keys alone, which lets the sticker writer put "rotate"
// beside the four numbers. The texts come from doubleText, the counterpart of the doubleFromText
// used in readRect.
void writeRect(const QRectF &rect, QJsonObject &object)
{
    object.insert(QStringLiteral("left"), JsonFields::doubleText(rect.left()));
    object.insert(QStringLiteral("top"), JsonFields::doubleText(rect.top()));
    object.insert(QStringLiteral("width"), JsonFields::doubleText(rect.width()));
    object.insert(QStringLiteral("height"), JsonFields::doubleText(rect.height()));
}

// The number of elements of an array read, logging and counting the cut of a
// longer one.
int readableCount(const QJsonArray &array, const char *what, int &skipped)
{
    // Exactly 1000 elements are still read whole. With 1203 the caller's loop stops at 1000 and
    // 203 is added to skipped, one for each element left out.
    if (array.size() <= ScenarioInfoJson::MaxElements)
        return array.size();
    qInfo().noquote() << what << "array holds" << array.size() << "elements, only the first"
                      << ScenarioInfoJson::MaxElements << "are read";
    skipped += array.size() - ScenarioInfoJson::MaxElements;
    return ScenarioInfoJson::MaxElements;
}

// A member that is there but not an object cannot be read.
bool objectMember(const QJsonObject &object, const char *key, QJsonObject &member, int &skipped)
{
    // value() gives Undefined for a missing key, so three cases part here: an object is handed
    // out, a missing key is no loss, and anything else, null included, counts as one skipped part.
    // In the last two cases member is untouched and the caller keeps the defaults of its record.
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isObject()) {
        member = value.toObject();
        return true;
    }
    if (!value.isUndefined())
        ++skipped;
    return false;
}

// For the numbers this format holds as text, the ones read back with intFromText: "sceneSel",
// "type" and the scenario's own "animationType". The other whole numbers are inserted as JSON
// numbers.
QString numberText(int number)
{
    return QString::number(number);
}

} // namespace

bool ScenarioInfoJson::parseScenarioInfo(const QJsonObject &object, ScenarioInfo &scenario, int &skipped)
{
    scenario.sceneSel = JsonFields::intFromText(object, "sceneSel");
    scenario.animationType = JsonFields::intFromText(object, "animationType");
    scenario.animationSpan = JsonFields::text(object, "animationSpan");
    const QJsonValue scenes = object.value(QLatin1String("scenes"));
    // Without a scene array the result is still true, since false stands for an array that is
    // there but empty. The scenario then has its three plain fields and no scene added; a missing
    // key is not counted, a value of another type counts once.
    if (!scenes.isArray()) {
        qInfo() << "scenes node has errors";
        if (!scenes.isUndefined())
            ++skipped;
        return true;
    }
    return parseScenesInfo(scenes, scenario.scenes, skipped);
}

bool ScenarioInfoJson::parseScenesInfo(const QJsonValue &value, QList<SceneInfo> &scenes, int &skipped)
{
    const QJsonArray array = value.toArray();
    if (array.isEmpty()) {
        qInfo() << "ini file has no scene info, create default";
        return false;
    }
    const int count = readableCount(array, "scenes", skipped);
    // i is the position in the file, not in the list: after a bad element at 0, the element at 1
    // is the first scene appended. An array of nothing but bad elements still ends in true, with
    // no scene appended.
    for (int i = 0; i < count; ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            qInfo().nospace() << "scenes info node (" << i << ") has errors";
            ++skipped;
            continue;
        }
        SceneInfo scene;
        // The scene is appended even when its channels or stickers could not be read, so its id
        // and name survive and skipped tells of the rest.
        parseSingleSceneInfo(element.toObject(), scene, skipped);
        scenes.append(scene);
    }
    return true;
}

void ScenarioInfoJson::parseSingleSceneInfo(const QJsonObject &object, SceneInfo &scene, int &skipped)
{
    scene.sceneId = JsonFields::text(object, "sceneId");
    scene.name = JsonFields::text(object, "name");
    scene.thumnail = JsonFields::text(object, "thumnail");
    scene.channelSel = JsonFields::wholeNumber(object, "channelSel");
    const QJsonValue channels = object.value(QLatin1String("channels"));
    if (!channels.isArray()) {
        qInfo() << "channels array has errors";
        // Leaving here means the stickers are not looked at either, so a "staticStickers" that is
        // there is a loss to count even when "channels" is merely missing. Both together still
        // count once, and a scene with neither key counts nothing.
        if (!channels.isUndefined() || object.contains(QLatin1String("staticStickers")))
            ++skipped;
        return;
    }
    parseChannelsInfo(channels, scene.channels, skipped);
    const QJsonValue stickers = object.value(QLatin1String("staticStickers"));
    if (!stickers.isArray()) {
        qInfo() << "sticker array has errors";
        if (!stickers.isUndefined())
            ++skipped;
        return;
    }
    parseStickersInfo(stickers, scene.staticStickers, skipped);
}

void ScenarioInfoJson::parseChannelsInfo(const QJsonValue &value, QList<ChannelInfo> &channels, int &skipped)
{
    const QJsonArray array = value.toArray();
    const int count = readableCount(array, "channels", skipped);
    for (int i = 0; i < count; ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            qInfo().nospace() << "channels info node (" << i << ") has errors";
            ++skipped;
            continue;
        }
        ChannelInfo channel;
        parseSingleChannelInfo(element.toObject(), channel, skipped);
        channels.append(channel);
    }
}

void ScenarioInfoJson::parseSingleChannelInfo(const QJsonObject &object, ChannelInfo &channel, int &skipped)
{
    channel.channelId = JsonFields::text(object, "channelId");
    channel.name = JsonFields::text(object, "name");
    channel.sourceSel = JsonFields::text(object, "sourceSel");
    channel.animationSpan = JsonFields::text(object, "animationSpan");
    channel.contentDir = JsonFields::text(object, "contentDir");
    channel.type = JsonFields::intFromText(object, "type");
    channel.visible = JsonFields::flag(object, "visible");
    // The same key is text at scenario level and a JSON number in a channel, so the two levels
    // need different readers and writers.
    channel.animationType = JsonFields::wholeNumber(object, "animationType");

    // Each of the four members below is read on its own: one of the wrong type adds one to skipped
    // and leaves its part of the channel at the defaults, without stopping the others.
    const QJsonValue sources = object.value(QLatin1String("sources"));
    if (sources.isArray())
        parseSourcesInfo(sources, channel.sources, skipped);
    else if (!sources.isUndefined())
        ++skipped;
    QJsonObject geometry;
    if (objectMember(object, "geometry", geometry, skipped))
        channel.geometry = readRect(geometry);
    QJsonObject beauty;
    if (objectMember(object, "beautySettings", beauty, skipped)) {
        BeautySettings &settings = channel.beautySettings;
        settings.dynamicStickerSel = JsonFields::text(beauty, "dynamicStickerSel");
        settings.whiten = JsonFields::wholeNumber(beauty, "whiten");
        settings.thinface = JsonFields::wholeNumber(beauty, "thinface");
        settings.grinding = JsonFields::wholeNumber(beauty, "grinding");
    }
    QJsonObject property;
    if (objectMember(object, "propertySettings", property, skipped)) {
        PropertySettings &settings = channel.propertySettings;
        settings.rotate = JsonFields::text(property, "rotate");
        settings.alpha = JsonFields::text(property, "alpha");
        settings.zoom = JsonFields::text(property, "zoom");
        settings.saturation = JsonFields::text(property, "saturation");
        settings.contrast = JsonFields::text(property, "contrast");
        settings.brightness = JsonFields::text(property, "brightness");
        settings.backgroundPic = JsonFields::text(property, "backgroundPic");
        settings.radius = JsonFields::text(property, "radius");
        settings.lateralPerspective = JsonFields::text(property, "lateralPerspective");
        settings.verticalPerspective = JsonFields::text(property, "verticalPerspective");
        settings.isMirror = JsonFields::flag(property, "isMirror");
        settings.isCircle = JsonFields::flag(property, "isCircle");
        // The one flag here whose missing key reads true. Reading it like isMirror would give
        // false for each channel of a file without the key.
        settings.isClip = property.value(QLatin1String("isClip")).toBool(true);
    }
}

void ScenarioInfoJson::parseSourcesInfo(const QJsonValue &value, QList<SourceInfo> &sources, int &skipped)
{
    const QJsonArray array = value.toArray();
    const int count = readableCount(array, "sources", skipped);
    for (int i = 0; i < count; ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            ++skipped;
            continue;
        }
        const QJsonObject object = element.toObject();
        SourceInfo source;
        source.sourceId = JsonFields::text(object, "sourceId");
        source.name = JsonFields::text(object, "name");
        source.fullName = JsonFields::text(object, "fullName");
        source.type = JsonFields::intFromText(object, "type");
        source.speed = JsonFields::text(object, "speed");
        source.volumn = JsonFields::wholeNumber(object, "volumn");
        source.loopPlay = JsonFields::flag(object, "loopPlay");
        source.pageCount = JsonFields::wholeNumber(object, "pageCount");
        source.fileType = JsonFields::wholeNumber(object, "fileType");
        // The folder, the digest and fullName are taken as they stand in the file.
        // ScenarioInfoFiles does its own checks before it deletes by them, and other code that
        // builds paths from them needs checks too.
        source.contentFolder = JsonFields::text(object, "contentFolder");
        source.sourceMd5 = JsonFields::text(object, "sourceMd5");
        sources.append(source);
    }
}

void ScenarioInfoJson::parseStickersInfo(const QJsonValue &value, QList<StaticStickerInfo> &stickers, int &skipped)
{
    const QJsonArray array = value.toArray();
    const int count = readableCount(array, "stickers", skipped);
    for (int i = 0; i < count; ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            qInfo().nospace() << "stickers info node (" << i << ") has errors";
            ++skipped;
            continue;
        }
        StaticStickerInfo sticker;
        parseSingleStickerInfo(element.toObject(), sticker, skipped);
        stickers.append(sticker);
    }
}

void ScenarioInfoJson::parseSingleStickerInfo(const QJsonObject &object, StaticStickerInfo &sticker, int &skipped)
{
    sticker.stickerId = JsonFields::text(object, "stickerId");
    sticker.sticker = JsonFields::text(object, "sticker");
    QJsonObject geometry;
    // Without a geometry object the method leaves before rotate is set, so the sticker keeps the
    // rectangle and rotate of a fresh StaticStickerInfo. The "0" below is given only when geometry
    // is there and lacks the key.
    if (!objectMember(object, "geometry", geometry, skipped))
        return;
    sticker.geometry = readRect(geometry);
    // rotate sits inside geometry, next to the rectangle, not in the sticker object itself.
    // toString does not convert: the text "90" is kept, while the number 90 gives empty text.
    const QJsonValue rotate = geometry.value(QLatin1String("rotate"));
    sticker.rotate = rotate.isUndefined() ? QStringLiteral("0") : rotate.toString();
}

QJsonObject ScenarioInfoJson::buildScenarioInfo(const ScenarioInfo &scenario)
{
    QJsonObject object;
    object.insert(QStringLiteral("sceneSel"), numberText(scenario.sceneSel));
    object.insert(QStringLiteral("animationType"), numberText(scenario.animationType));
    object.insert(QStringLiteral("animationSpan"), scenario.animationSpan);
    QJsonArray scenes;
    // The array is filled before it is inserted, because insert stores it as it is at that moment;
    // elements appended later would not reach the object. The same order holds for each nested
    // array and object below.
    buildScenesInfo(scenario.scenes, scenes);
    object.insert(QStringLiteral("scenes"), scenes);
    return object;
}

void ScenarioInfoJson::buildScenesInfo(const QList<SceneInfo> &scenes, QJsonArray &array)
{
    for (const SceneInfo &scene : scenes) {
        QJsonObject object;
        object.insert(QStringLiteral("sceneId"), scene.sceneId);
        object.insert(QStringLiteral("name"), scene.name);
        object.insert(QStringLiteral("thumnail"), scene.thumnail);
        object.insert(QStringLiteral("channelSel"), scene.channelSel);
        // The builders append to the array they are given without clearing it. A fresh one for
        // each scene keeps the channels of one scene out of the next.
        QJsonArray channels;
        buildChannelsInfo(scene.channels, channels);
        object.insert(QStringLiteral("channels"), channels);
        QJsonArray stickers;
        buildStickersInfo(scene.staticStickers, stickers);
        object.insert(QStringLiteral("staticStickers"), stickers);
        array.append(object);
    }
}

void ScenarioInfoJson::buildChannelsInfo(const QList<ChannelInfo> &channels, QJsonArray &array)
{
    for (const ChannelInfo &channel : channels) {
        QJsonObject object;
        object.insert(QStringLiteral("channelId"), channel.channelId);
        object.insert(QStringLiteral("name"), channel.name);
        object.insert(QStringLiteral("type"), numberText(channel.type));
        object.insert(QStringLiteral("visible"), channel.visible);
        object.insert(QStringLiteral("sourceSel"), channel.sourceSel);
        object.insert(QStringLiteral("animationType"), channel.animationType);
        object.insert(QStringLiteral("animationSpan"), channel.animationSpan);
        object.insert(QStringLiteral("contentDir"), channel.contentDir);

        const BeautySettings &beauty = channel.beautySettings;
        object.insert(QStringLiteral("beautySettings"),
                      QJsonObject{{QStringLiteral("dynamicStickerSel"), beauty.dynamicStickerSel},
                                  {QStringLiteral("whiten"), beauty.whiten},
                                  {QStringLiteral("thinface"), beauty.thinface},
                                  {QStringLiteral("grinding"), beauty.grinding}});
        const PropertySettings &property = channel.propertySettings;
        // Fields at their defaults are written too, so a file made here does not depend on
        // missing-key readings such as the true of isClip.
        object.insert(QStringLiteral("propertySettings"),
                      QJsonObject{{QStringLiteral("rotate"), property.rotate},
                                  {QStringLiteral("isMirror"), property.isMirror},
                                  {QStringLiteral("alpha"), property.alpha},
                                  {QStringLiteral("zoom"), property.zoom},
                                  {QStringLiteral("saturation"), property.saturation},
                                  {QStringLiteral("contrast"), property.contrast},
                                  {QStringLiteral("brightness"), property.brightness},
                                  {QStringLiteral("backgroundPic"), property.backgroundPic},
                                  {QStringLiteral("radius"), property.radius},
                                  {QStringLiteral("isCircle"), property.isCircle},
                                  {QStringLiteral("isClip"), property.isClip},
                                  {QStringLiteral("lateralPerspective"), property.lateralPerspective},
                                  {QStringLiteral("verticalPerspective"), property.verticalPerspective}});
        QJsonObject geometry;
        writeRect(channel.geometry, geometry);
        object.insert(QStringLiteral("geometry"), geometry);
        QJsonArray sources;
        buildSourcesInfo(channel.sources, sources);
        object.insert(QStringLiteral("sources"), sources);
        array.append(object);
    }
}

void ScenarioInfoJson::buildSourcesInfo(const QList<SourceInfo> &sources, QJsonArray &array)
{
    for (const SourceInfo &source : sources) {
        // type passes through numberText because parseSourcesInfo reads it with intFromText;
        // volumn, pageCount and fileType are JSON numbers and loopPlay is a JSON bool, each
        // matching its reader.
        array.append(QJsonObject{{QStringLiteral("sourceId"), source.sourceId},
                                 {QStringLiteral("name"), source.name},
                                 {QStringLiteral("fullName"), source.fullName},
                                 {QStringLiteral("type"), numberText(source.type)},
                                 {QStringLiteral("speed"), source.speed},
                                 {QStringLiteral("volumn"), source.volumn},
                                 {QStringLiteral("loopPlay"), source.loopPlay},
                                 {QStringLiteral("pageCount"), source.pageCount},
                                 {QStringLiteral("fileType"), source.fileType},
                                 {QStringLiteral("contentFolder"), source.contentFolder},
                                 {QStringLiteral("sourceMd5"), source.sourceMd5}});
    }
}

void ScenarioInfoJson::buildStickersInfo(const QList<StaticStickerInfo> &stickers, QJsonArray &array)
{
    for (const StaticStickerInfo &sticker : stickers) {
        QJsonObject geometry;
        writeRect(sticker.geometry, geometry);
        geometry.insert(QStringLiteral("rotate"), sticker.rotate);
        array.append(QJsonObject{{QStringLiteral("stickerId"), sticker.stickerId},
                                 {QStringLiteral("sticker"), sticker.sticker},
                                 {QStringLiteral("geometry"), geometry}});
    }
}
