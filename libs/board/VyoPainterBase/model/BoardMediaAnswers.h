#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/itemData/ItemDataAudio.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QRectF>

namespace VyoPainterBase {

class BaseItemData;
class UtilsPixmapMngr;

// The data manager's answers about its audio and video registries: play
// status, pause, the media lists a host reads and the file details a host
// delivers. Plain functions over the registries; destroyed items are
// skipped. Interface thread only.
class BoardMediaAnswers
{
public:
    using Registry = QMap<VyoXUuid, QPointer<BaseItemData>>;

    // True while an audio item plays.
    // The player of an audio item; null for other items or none.
    static ItemDataAudio::View *audioViewOf(const QPointer<BaseItemData> &item);
    static bool anyPlaying(const Registry &audio);
    // Stops the first playing audio item.
    static void pauseFirstPlaying(const Registry &audio);
    // One object per item: "fileId", "type" and the box as whole percents
    // of the scene rectangle ("left", "top", "width", "height").
    static QJsonArray describe(const Registry &items, const QString &type, const QRectF &sceneRect);
    // The details of "fileId" ("fileName", "url", "duration" in ms) given
    // to every item of that file: audio for "type" 0, video otherwise.
    // Whether an audio item took them.
    static bool applyFileInfo(const Registry &audio, const Registry &video, const QJsonObject &info,
                              QPointer<UtilsPixmapMngr> pictures);
    static QString percentText(double part, double whole);
};

} // namespace VyoPainterBase
