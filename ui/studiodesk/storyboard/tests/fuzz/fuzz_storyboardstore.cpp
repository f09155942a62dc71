// Arbitrary bytes in a scene's draft or script file, as a cut write, another
// program or another user leaves them: the store loads, collects the
// narration references, saves over the draft and removes a scene, and never
// loses the damaged file or lets a clean-up forget what it may have named.
#include "StoryboardSamples.h"

#include "FuzzTarget.h"
#include "TempHome.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardJson.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardStore.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kScene = QStringLiteral("S1");
const QDateTime kSavedAt(QDate(2024, 5, 1), QTime(9, 30, 12, 45));

// The first byte picks the file: 'd' the scene's draft, anything else a script.
QByteArray asDraft(const QJsonObject &object)
{
    return 'd' + QJsonDocument(object).toJson();
}

QByteArray asScript(const QJsonObject &object)
{
    return 's' + QJsonDocument(object).toJson();
}

QString root()
{
    static TempHome home;
    return home.path() + QStringLiteral("/current-scene-auto-record");
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

QList<QByteArray> ocuviFuzzSeeds()
{
    const QJsonObject draft = storyboardDraftToJson(StoryboardSamples::document(kScene), kSavedAt, {});
    const QJsonObject script = storyboardScriptToJson(StoryboardSamples::script(kScene), {});
    QJsonObject stringRefs = script;
    stringRefs.insert(QStringLiteral("assetRefs"), QString(64, QLatin1Char('a')));
    return {asDraft(draft), asScript(script), asScript(stringRefs), asDraft(draft).left(200),
            QByteArray("d{\"schemaVersion\":1,\"sceneId\":\"S1\",\"storyboard\":{\"rows\":{}}}")};
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(quiet);
    FuzzTarget::writeSeedsIfEmpty(*argc, *argv, ocuviFuzzSeeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const bool draft = data[0] == 'd';
    QDir(root()).removeRecursively();
    const QString path = draft ? root() + QStringLiteral("/drafts/S1.json") : root() + QStringLiteral("/scripts/S1_x.json");
    if (!StoryboardSamples::writeBytes(path, bytes))
        return 0;

    const CurrentSceneStoryboardStore store(root());
    const CurrentSceneStoryboardDraftLoadResult loaded = store.loadDraft(kScene);
    const CurrentSceneStoryboardScriptLoadResult script = store.loadScript(kScene);
    const bool readable = draft ? !loaded.damaged : script.success;
    // A file that does not read whole keeps every asset: no set is handed out.
    if (!readable && store.collectReferencedAssetIds())
        std::abort();
    if (!store.saveDraft(StoryboardSamples::document(kScene), kSavedAt).success)
        std::abort();
    if (draft && loaded.damaged) {
        const QStringList kept = QDir(root() + QStringLiteral("/drafts")).entryList({QStringLiteral("S1.json.broken-*")});
        if (kept.size() != 1 || StoryboardSamples::readBytes(root() + QStringLiteral("/drafts/") + kept.first()) != bytes)
            std::abort();
    }
    if (!store.loadDraft(kScene).success)
        std::abort();
    store.removeScene(kScene);
    if (!draft && !script.success && StoryboardSamples::readBytes(path) != bytes)
        std::abort();
    return 0;
}
