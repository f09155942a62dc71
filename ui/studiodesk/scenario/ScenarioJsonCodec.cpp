/*
 * Reads and writes the scenario document, whose root holds one "scenario" object with scenes,
 * their channels and the channels' sources. read first sorts the document into a Content case; a
 * filled scene array then goes through readScenes, readScene and readChannel, which fill the
 * caller's ScenarioData, while Reading collects old main cameras and the partial mark. write sends
 * the records through one JsonTextWriter in the key order laid down here. A new field needs a key
 * constant, a line in a reader and a line at the right alphabetical place in a writer.
 */
#include "ScenarioJsonCodec.h"

#include "studiodesk/scenario/JsonFields.h"
#include "studiodesk/scenario/JsonTextWriter.h"
#include "studiodesk/scenario/ScenarioInfoJson.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonValue>

namespace {

// Keys of the scenario file; the file's own spelling ("volumn") is kept.
const char kScenario[] = "scenario";
const char kCurrentScene[] = "currentScene";
const char kScenes[] = "scenes";
// Only read; write puts out currentScene instead.
const char kSceneSel[] = "sceneSel";
const char kSceneId[] = "sceneId";
const char kName[] = "name";
const char kThumb[] = "thumb";
const char kChannelSel[] = "channelSel";
const char kChannels[] = "channels";
// Only read: no writer here puts this key out, so what a scene held under it goes on solely
// through Reading::mainCameras.
const char kMainCamera[] = "mainCamera";
const char kStaticStickers[] = "staticStickers";
const char kSticker[] = "sticker";
const char kStickerId[] = "stickerId";
const char kChannelId[] = "channelId";
const char kType[] = "type";
const char kVisible[] = "visible";
const char kSourceSel[] = "sourceSel";
const char kSettings[] = "settings";
const char kSources[] = "sources";
const char kGeometry[] = "geometry";
// Optional in the file: it is written only for a rectangle that is not null, and its absence
// leaves the channel's turnedGeometry as constructed.
const char kTurnedGeometry[] = "turnedGeometry";
const char kAnimationType[] = "animationType";
const char kAnimationSpan[] = "animationSpan";
const char kRotate[] = "rotate";
const char kLateralPerspective[] = "lateralPerspective";
const char kVerticalPerspective[] = "verticalPerspective";
const char kLeft[] = "left";
const char kTop[] = "top";
const char kWidth[] = "width";
const char kHeight[] = "height";
const char kSourceId[] = "sourceId";
const char kExt[] = "ext";
const char kDescription[] = "description";
const char kPageCount[] = "pageCount";
const char kFileType[] = "fileType";
const char kContentFolder[] = "contentFolder";
const char kMd5[] = "md5";
const char kCurrentPage[] = "currentPage";
const char kMediaPosition[] = "mediaPosition";
const char kAvSettings[] = "avsettings";
const char kSpeed[] = "speed";
const char kVolumn[] = "volumn";
const char kLoopPlay[] = "loopPlay";
const char kCameraSettings[] = "camerasettings";
const char kIsCircle[] = "isCircle";
const char kIsMirror[] = "isMirror";
const char kAlpha[] = "alpha";
const char kZoom[] = "zoom";
const char kSaturation[] = "saturation";
const char kContrast[] = "contrast";
const char kBrightness[] = "brightness";
const char kBackgroundPic[] = "backgroundPic";
const char kOpenGreenScreen[] = "bOpenGreenScreen";
const char kSimilarity[] = "similarity";
const char kSmoothness[] = "smoothness";
const char kColorReduce[] = "colorreduce";
const char kWhiten[] = "whiten";
const char kThinFace[] = "thinface";
const char kGrinding[] = "grinding";
const char kBeauty[] = "beauty";
const char kLipstick[] = "lipstick";
const char kDynamicStickerSel[] = "dynamicStickerSel";
const char kVirtual3dId[] = "virtual3dID";

// Present settings replace all five defaults, missing keys reading empty.
ChannelSettings readChannelSettings(const QJsonObject &object)
{
    ChannelSettings settings;
    settings.animationType = JsonFields::wholeNumber(object, kAnimationType);
    settings.animationSpan = JsonFields::text(object, kAnimationSpan);
    settings.rotate = JsonFields::text(object, kRotate);
    settings.lateralPerspective = JsonFields::text(object, kLateralPerspective);
    settings.verticalPerspective = JsonFields::text(object, kVerticalPerspective);
    return settings;
}

// Serves geometry and turnedGeometry alike. An empty object gives a rectangle of zeros, whereas
// for a missing one the caller does not come here and the channel keeps its own default.
QRectF readGeometry(const QJsonObject &object)
{
    return QRectF(JsonFields::doubleFromText(object, kLeft), JsonFields::doubleFromText(object, kTop),
                  JsonFields::doubleFromText(object, kWidth), JsonFields::doubleFromText(object, kHeight));
}

AvSettings readAvSettings(const QJsonObject &object)
{
    AvSettings settings;
    settings.speed = JsonFields::text(object, kSpeed);
    settings.volumn = JsonFields::wholeNumber(object, kVolumn);
    settings.loopPlay = JsonFields::flag(object, kLoopPlay);
    return settings;
}

CameraSettings readCameraSettings(const QJsonObject &object)
{
    // A fresh record that serves as the source of three fallbacks. similarity, smoothness and
    // colorreduce take the record's initial value when the key is missing, so changing that value
    // in CameraSettings also changes how a file without the key is read. The other fields do not
    // consult it.
    const CameraSettings defaults;
    CameraSettings settings;
    settings.isCircle = JsonFields::flag(object, kIsCircle);
    settings.isMirror = JsonFields::flag(object, kIsMirror);
    settings.alpha = JsonFields::text(object, kAlpha);
    settings.zoom = JsonFields::text(object, kZoom);
    settings.saturation = JsonFields::text(object, kSaturation);
    settings.contrast = JsonFields::text(object, kContrast);
    settings.brightness = JsonFields::text(object, kBrightness);
    settings.backgroundPic = JsonFields::text(object, kBackgroundPic);
    settings.bOpenGreenScreen = JsonFields::flag(object, kOpenGreenScreen);
    settings.similarity = JsonFields::wholeNumber(object, kSimilarity, defaults.similarity);
    settings.smoothness = JsonFields::wholeNumber(object, kSmoothness, defaults.smoothness);
    settings.colorreduce = JsonFields::wholeNumber(object, kColorReduce, defaults.colorreduce);
    settings.whiten = JsonFields::wholeNumber(object, kWhiten);
    settings.thinface = JsonFields::wholeNumber(object, kThinFace);
    settings.grinding = JsonFields::wholeNumber(object, kGrinding);
    settings.beauty = JsonFields::wholeNumber(object, kBeauty);
    settings.lipstick = JsonFields::wholeNumber(object, kLipstick);
    settings.dynamicStickerSel = JsonFields::text(object, kDynamicStickerSel);
    settings.virtual3dID = JsonFields::text(object, kVirtual3dId);
    return settings;
}

SourceData readSource(const QJsonObject &object)
{
    SourceData source;
    source.sourceId = JsonFields::text(object, kSourceId);
    source.name = JsonFields::text(object, kName);
    source.ext = JsonFields::text(object, kExt);
    source.description = JsonFields::text(object, kDescription);
    source.type = JsonFields::intFromText(object, kType);
    source.pageCount = JsonFields::wholeNumber(object, kPageCount);
    source.fileType = JsonFields::wholeNumber(object, kFileType);
    source.contentFolder = JsonFields::text(object, kContentFolder);
    source.md5 = JsonFields::text(object, kMd5);
    // A source without the key reads as page 1, not as the 0 of the other numbers.
    source.currentPage = JsonFields::wholeNumber(object, kCurrentPage, 1);
    // Held as text in the file, as writeSource writes it. A JSON number is commonly read as a
    // double, which is exact for whole numbers only up to 2^53, that is 9007199254740992.
    source.mediaPosition = JsonFields::int64FromText(object, kMediaPosition);
    // A missing group leaves the record's own defaults, which is not the same as an empty object:
    // with "camerasettings": {} similarity still gets its default, but alpha is read from the
    // missing key and becomes empty text.
    const QJsonValue av = object.value(QLatin1String(kAvSettings));
    if (av.isObject())
        source.avsettings = readAvSettings(av.toObject());
    const QJsonValue camera = object.value(QLatin1String(kCameraSettings));
    if (camera.isObject())
        source.camerasettings = readCameraSettings(camera.toObject());
    return source;
}

// Writers of the leaf records; keys in ascending order, as QJsonObject keeps
// them, so the file reads the same as one written through QJsonDocument.
void writeChannelSettings(JsonTextWriter &json, const ChannelSettings &settings)
{
    // Each key call needs exactly one value, object or array after it, and the keys must stay in
    // ascending order, since they reach the writer in the order of these lines.
    json.beginObject();
    json.key(kAnimationSpan);
    json.value(settings.animationSpan);
    json.key(kAnimationType);
    json.value(settings.animationType);
    json.key(kLateralPerspective);
    json.value(settings.lateralPerspective);
    json.key(kRotate);
    json.value(settings.rotate);
    json.key(kVerticalPerspective);
    json.value(settings.verticalPerspective);
    json.endObject();
}

// The order height, left, top, width is the alphabetical one. The reader looks the keys up by name
// and does not depend on it.
void writeGeometry(JsonTextWriter &json, const QRectF &geometry)
{
    json.beginObject();
    json.key(kHeight);
    json.value(JsonFields::doubleText(geometry.height()));
    json.key(kLeft);
    json.value(JsonFields::doubleText(geometry.left()));
    json.key(kTop);
    json.value(JsonFields::doubleText(geometry.top()));
    json.key(kWidth);
    json.value(JsonFields::doubleText(geometry.width()));
    json.endObject();
}

void writeSticker(JsonTextWriter &json, const StaticStickerInfo &sticker)
{
    json.beginObject();
    // The rectangle is written out here and not through writeGeometry, because rotate belongs in
    // the same object and sorts between left and top. The result has the layout that
    // ScenarioInfoJson::parseStickersInfo reads.
    json.key(kGeometry);
    json.beginObject();
    json.key(kHeight);
    json.value(JsonFields::doubleText(sticker.geometry.height()));
    json.key(kLeft);
    json.value(JsonFields::doubleText(sticker.geometry.left()));
    json.key(kRotate);
    json.value(sticker.rotate);
    json.key(kTop);
    json.value(JsonFields::doubleText(sticker.geometry.top()));
    json.key(kWidth);
    json.value(JsonFields::doubleText(sticker.geometry.width()));
    json.endObject();
    json.key(kSticker);
    json.value(sticker.sticker);
    json.key(kStickerId);
    json.value(sticker.stickerId);
    json.endObject();
}

void writeAvSettings(JsonTextWriter &json, const AvSettings &settings)
{
    json.beginObject();
    json.key(kLoopPlay);
    json.value(settings.loopPlay);
    json.key(kSpeed);
    json.value(settings.speed);
    json.key(kVolumn);
    json.value(settings.volumn);
    json.endObject();
}

void writeCameraSettings(JsonTextWriter &json, const CameraSettings &settings)
{
    json.beginObject();
    json.key(kAlpha);
    json.value(settings.alpha);
    // Capitals sort before small letters, so "bOpenGreenScreen" comes ahead of "backgroundPic".
    json.key(kOpenGreenScreen);
    json.value(settings.bOpenGreenScreen);
    json.key(kBackgroundPic);
    json.value(settings.backgroundPic);
    json.key(kBeauty);
    json.value(settings.beauty);
    json.key(kBrightness);
    json.value(settings.brightness);
    json.key(kColorReduce);
    json.value(settings.colorreduce);
    json.key(kContrast);
    json.value(settings.contrast);
    json.key(kDynamicStickerSel);
    json.value(settings.dynamicStickerSel);
    json.key(kGrinding);
    json.value(settings.grinding);
    json.key(kIsCircle);
    json.value(settings.isCircle);
    json.key(kIsMirror);
    json.value(settings.isMirror);
    json.key(kLipstick);
    json.value(settings.lipstick);
    json.key(kSaturation);
    json.value(settings.saturation);
    json.key(kSimilarity);
    json.value(settings.similarity);
    json.key(kSmoothness);
    json.value(settings.smoothness);
    json.key(kThinFace);
    json.value(settings.thinface);
    json.key(kVirtual3dId);
    json.value(settings.virtual3dID);
    json.key(kWhiten);
    json.value(settings.whiten);
    json.key(kZoom);
    json.value(settings.zoom);
    json.endObject();
}

void writeSource(JsonTextWriter &json, const SourceData &source)
{
    json.beginObject();
    // Both settings groups are written for each source whatever its type, so the defaults for a
    // missing group matter only for files not written here.
    json.key(kAvSettings);
    writeAvSettings(json, source.avsettings);
    json.key(kCameraSettings);
    writeCameraSettings(json, source.camerasettings);
    json.key(kContentFolder);
    json.value(source.contentFolder);
    json.key(kCurrentPage);
    json.value(source.currentPage);
    json.key(kDescription);
    json.value(source.description);
    json.key(kExt);
    json.value(source.ext);
    json.key(kFileType);
    json.value(source.fileType);
    json.key(kMd5);
    json.value(source.md5);
    json.key(kMediaPosition);
    // This call and the one for type below match int64FromText and intFromText in readSource; the
    // other numbers go out as JSON numbers for wholeNumber.
    json.valueAsText(source.mediaPosition);
    json.key(kName);
    json.value(source.name);
    json.key(kPageCount);
    json.value(source.pageCount);
    json.key(kSourceId);
    json.value(source.sourceId);
    json.key(kType);
    json.valueAsText(source.type);
    json.endObject();
}

// Reads an element of "channels" and also, for readScenes, the old main camera, which has the same
// layout. The plain fields are overwritten but sources are appended, so the channel passed in must
// be a fresh one.
void readChannel(const QJsonObject &object, ChannelData &channel)
{
    channel.channelId = JsonFields::text(object, kChannelId);
    channel.name = JsonFields::text(object, kName);
    channel.type = JsonFields::intFromText(object, kType);
    channel.visible = JsonFields::flag(object, kVisible);
    channel.sourceSel = JsonFields::text(object, kSourceSel);
    const QJsonValue settings = object.value(QLatin1String(kSettings));
    if (settings.isObject())
        channel.settings = readChannelSettings(settings.toObject());
    const QJsonValue sources = object.value(QLatin1String(kSources));
    if (sources.isArray()) {
        const QJsonArray array = sources.toArray();
        for (const QJsonValue &element : array) {
            // Elements that are no object are dropped and the list closes the gap: [5, {...}]
            // gives one source, at index 0.
            if (element.isObject())
                channel.sources.append(readSource(element.toObject()));
        }
    }
    const QJsonValue geometry = object.value(QLatin1String(kGeometry));
    if (geometry.isObject())
        channel.geometry = readGeometry(geometry.toObject());
    const QJsonValue turned = object.value(QLatin1String(kTurnedGeometry));
    if (turned.isObject())
        channel.turnedGeometry = readGeometry(turned.toObject());
}

void readChannels(const QJsonArray &array, QList<ChannelData> &channels)
{
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            qInfo() << "channel node is not an object, index:" << i;
            continue;
        }
        ChannelData channel;
        readChannel(array.at(i).toObject(), channel);
        channels.append(channel);
    }
}

// A "staticStickers" that is there but no array marks the file as read in part.
void readStickers(const QJsonObject &object, SceneData &scene, ScenarioJsonCodec::Reading &reading)
{
    // A missing key is normal and marks nothing, while null is a value of another type and does
    // mark the reading.
    const QJsonValue stickers = object.value(QLatin1String(kStaticStickers));
    if (stickers.isUndefined())
        return;
    if (!stickers.isArray()) {
        qInfo() << "sticker array has errors";
        reading.partial = true;
        return;
    }
    int skipped = 0;
    // Stickers have the same record and JSON layout in both formats, so the parser of the earlier
    // one is used, and with it its bound of 1000 elements.
    ScenarioInfoJson::parseStickersInfo(stickers, scene.staticStickers, skipped);
}

// False when the scene's channels could not be read; its main camera is then
// left alone too.
bool readScene(const QJsonObject &object, SceneData &scene)
{
    // These four fields are set before the channels are looked at, so a scene whose channels fail
    // still has its id and name.
    scene.sceneId = JsonFields::text(object, kSceneId);
    scene.name = JsonFields::text(object, kName);
    scene.thumb = JsonFields::text(object, kThumb);
    scene.channelSel = JsonFields::wholeNumber(object, kChannelSel);
    const QJsonValue channels = object.value(QLatin1String(kChannels));
    if (!channels.isArray()) {
        qInfo() << "channels array has errors";
        return false;
    }
    readChannels(channels.toArray(), scene.channels);
    return true;
}

void readScenes(const QJsonArray &array, ScenarioData &scenario, ScenarioJsonCodec::Reading &reading)
{
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject()) {
            qInfo() << "scene node is not an object, index:" << i;
            continue;
        }
        const QJsonObject object = array.at(i).toObject();
        SceneData scene;
        const bool channelsRead = readScene(object, scene);
        // Stickers stay unread when the channels could not be read, as in ScenarioInfoJson, but
        // the scene is appended in both cases and keeps its place among the others.
        if (channelsRead)
            readStickers(object, scene, reading);
        scenario.scenes.append(scene);
        if (!channelsRead || !object.contains(QLatin1String(kMainCamera)))
            continue;
        ScenarioJsonCodec::OldMainCamera camera;
        // The index is the one in scenario.scenes, which is why the scene is appended first. It
        // can differ from i: for [7, {first}, {second}] and an empty scenario, the second scene
        // has i = 2 and sceneIndex = 1.
        camera.sceneIndex = scenario.scenes.size() - 1;
        // toObject gives an empty object for a value of another type, so {}, null and 5 are all
        // recorded as empty, with the channel left at its defaults. A scene without the key gets
        // no record at all.
        const QJsonObject mainCamera = object.value(QLatin1String(kMainCamera)).toObject();
        camera.empty = mainCamera.isEmpty();
        if (!camera.empty)
            readChannel(mainCamera, camera.channel);
        reading.mainCameras.append(camera);
    }
}

void writeChannel(JsonTextWriter &json, const ChannelData &channel)
{
    json.beginObject();
    json.key(kChannelId);
    json.value(channel.channelId);
    json.key(kGeometry);
    writeGeometry(json, channel.geometry);
    json.key(kName);
    json.value(channel.name);
    json.key(kSettings);
    writeChannelSettings(json, channel.settings);
    // sourceSel comes before sources because its capital S sorts ahead of the small s.
    json.key(kSourceSel);
    json.value(channel.sourceSel);
    json.key(kSources);
    json.beginArray();
    for (const SourceData &source : channel.sources)
        writeSource(json, source);
    json.endArray();
    // Written once the channel has been in the other orientation, so the
    // files of a studio never turned stay as they were.
    if (!channel.turnedGeometry.isNull()) {
        // isNull means that width and height are both 0, so a position without a size is not
        // written. The key has its sorted place between sources and type.
        json.key(kTurnedGeometry);
        writeGeometry(json, channel.turnedGeometry);
    }
    json.key(kType);
    json.valueAsText(channel.type);
    json.key(kVisible);
    json.value(channel.visible);
    json.endObject();
}

void writeScene(JsonTextWriter &json, const SceneData &scene)
{
    json.beginObject();
    // channelSel comes before channels for the same reason as sourceSel before sources.
    json.key(kChannelSel);
    json.value(scene.channelSel);
    json.key(kChannels);
    json.beginArray();
    for (const ChannelData &channel : scene.channels)
        writeChannel(json, channel);
    json.endArray();
    json.key(kName);
    json.value(scene.name);
    json.key(kSceneId);
    json.value(scene.sceneId);
    json.key(kStaticStickers);
    json.beginArray();
    for (const StaticStickerInfo &sticker : scene.staticStickers)
        writeSticker(json, sticker);
    json.endArray();
    json.key(kThumb);
    json.value(scene.thumb);
    json.endObject();
}

} // namespace

// Each early return comes before scenario is changed, so the caller's data is untouched when the
// scenario key is missing, is no object, is an empty object or holds an empty scene array.
ScenarioJsonCodec::Reading ScenarioJsonCodec::read(const QJsonObject &root, ScenarioData &scenario)
{
    Reading reading;
    if (!root.contains(QLatin1String(kScenario))) {
        qInfo() << "parse json error : no scenario node";
        // content keeps the initial value of Reading here, unlike in the other cases below.
        return reading;
    }
    const QJsonValue value = root.value(QLatin1String(kScenario));
    if (!value.isObject()) {
        qInfo() << "parse json error : scenario node is no object";
        reading.content = Content::NoScenarioObject;
        return reading;
    }
    const QJsonObject object = value.toObject();
    if (object.isEmpty()) {
        reading.content = Content::EmptyScenario;
        return reading;
    }
    const QJsonValue scenes = object.value(QLatin1String(kScenes));
    if (!scenes.isArray()) {
        qInfo() << "scenes node has errors";
        // There is no return here: a currentScene in the file is still taken over below, unlike
        // for an empty scene array.
        reading.content = Content::NoSceneList;
    } else if (scenes.toArray().isEmpty()) {
        reading.content = Content::NoScenes;
        return reading;
    } else {
        reading.content = Content::Scenes;
        readScenes(scenes.toArray(), scenario, reading);
    }
    // currentScene wins over sceneSel. With sceneSel alone its number is not looked at and the
    // first scene in the list becomes current; bad elements are not in the list, so [null, {...}]
    // gives the scene at file position 1. The check for an empty list protects first(), since an
    // array of nothing but bad elements arrives here with no scene added.
    if (object.contains(QLatin1String(kCurrentScene)))
        scenario.currentScene = JsonFields::text(object, kCurrentScene);
    else if (object.contains(QLatin1String(kSceneSel)) && !scenario.scenes.isEmpty())
        scenario.currentScene = scenario.scenes.first().sceneId;
    return reading;
}

void ScenarioJsonCodec::write(const ScenarioData &scenario, std::string &out)
{
    // Two objects are nested here: the root holds just "scenario", and that holds currentScene and
    // scenes. finish comes last, once both are closed.
    JsonTextWriter json(out);
    json.beginObject();
    json.key(kScenario);
    json.beginObject();
    json.key(kCurrentScene);
    json.value(scenario.currentScene);
    json.key(kScenes);
    json.beginArray();
    for (const SceneData &scene : scenario.scenes)
        writeScene(json, scene);
    json.endArray();
    json.endObject();
    json.endObject();
    json.finish();
}
