/*
 * Answers questions about media items by walking registries the caller passes in, keeping no state
 * between calls. The playback answers reach a clip's player through audioViewOf, whose null result
 * makes them pass over an item; describe and applyFileInfo work on the item data itself and match
 * or report by file id.
 */
#include "BoardMediaAnswers.h"

#include "VyoPainterBase/model/itemData/ItemDataAudio.h"
#include "VyoPainterBase/model/itemData/ItemDataVideo.h"
#include "VyoPainterBase/model/utils/UtilsPixmapMngr.h"

#include <cmath>

namespace VyoPainterBase {

// Both casts accept null and return null, so a destroyed item, another item type and a clip
// without a view all end in the same answer.
ItemDataAudio::View *BoardMediaAnswers::audioViewOf(const QPointer<BaseItemData> &item)
{
    const auto *audio = qobject_cast<const ItemDataAudio *>(item.data());
    return audio ? dynamic_cast<ItemDataAudio::View *>(audio->getItemView()) : nullptr;
}

bool BoardMediaAnswers::anyPlaying(const Registry &audio)
{
    for (const QPointer<BaseItemData> &item : audio) {
        if (ItemDataAudio::View *view = audioViewOf(item); view && view->isPlaying())
            return true;
    }
    return false;
}

// The walk follows the registry's key order and ends at the first match, so a second clip playing
// at the same time goes on.
void BoardMediaAnswers::pauseFirstPlaying(const Registry &audio)
{
    for (const QPointer<BaseItemData> &item : audio) {
        if (ItemDataAudio::View *view = audioViewOf(item); view && view->isPlaying()) {
            view->stopPlaying();
            return;
        }
    }
}

// Cuts off the fraction instead of rounding: 450 of 1920 is 23.4375 and gives "23%". A zero whole
// gives "0%", and so does a result that is not finite, which could not be converted to an integer
// validly.
QString BoardMediaAnswers::percentText(double part, double whole)
{
    const double percent = whole != 0.0 ? 100.0 * part / whole : 0.0;
    return QStringLiteral("%1%").arg(std::isfinite(percent) ? qint64(percent) : 0);
}

QJsonArray BoardMediaAnswers::describe(const Registry &items, const QString &type, const QRectF &sceneRect)
{
    QJsonArray described;
    for (const QPointer<BaseItemData> &item : items) {
        const auto *media = qobject_cast<const ItemDataMedia *>(item.data());
        if (!media)
            continue;
        const QRectF box = media->boundingRect();
        described.append(QJsonObject{{QStringLiteral("fileId"), media->getFileId()},
                                     {QStringLiteral("type"), type},
                                     {QStringLiteral("left"), percentText(box.left(), sceneRect.width())},
                                     {QStringLiteral("top"), percentText(box.top(), sceneRect.height())},
                                     {QStringLiteral("width"), percentText(media->getBoundWidth(), sceneRect.width())},
                                     {QStringLiteral("height"),
                                      percentText(media->getBoundHeight(), sceneRect.height())}});
    }
    return described;
}

// True means an audio item matched. Video always returns false, even when cards were updated, so
// false does not signal failure.
bool BoardMediaAnswers::applyFileInfo(const Registry &audio, const Registry &video, const QJsonObject &info,
                                      QPointer<UtilsPixmapMngr> pictures)
{
    const QString fileId = info.value(QStringLiteral("fileId")).toString();
    const QString fileName = info.value(QStringLiteral("fileName")).toString();
    const QString url = info.value(QStringLiteral("url")).toString();
    // Integer division drops the rest: 2500 ms become 2 seconds.
    const int seconds = info.value(QStringLiteral("duration")).toInt() / 1000;
    // A missing or non-numeric type also reads as 0 and is therefore handled as audio.
    if (info.value(QStringLiteral("type")).toInt() == 0) {
        bool matched = false;
        for (const QPointer<BaseItemData> &item : audio) {
            auto *clip = qobject_cast<ItemDataAudio *>(item.data());
            if (!clip || clip->getFileId() != fileId)
                continue;
            clip->setSource(url, fileName, seconds);
            matched = true;
        }
        return matched;
    }
    // Every card of the file learns its address, not only the first.
    for (const QPointer<BaseItemData> &item : video) {
        auto *card = qobject_cast<ItemDataVideo *>(item.data());
        if (card && card->getFileId() == fileId)
            card->setSource(pictures, url, fileName, QString(), seconds);
    }
    return false;
}

} // namespace VyoPainterBase
