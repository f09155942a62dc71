#pragma once

#include "studiodesk/storyboard/CurrentNarrationAssetCleanupResult.h"
#include "studiodesk/storyboard/CurrentNarrationAssetRecoveryResult.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStore.h"
#include "studiodesk/storyboard/CurrentNarrationAssetStoreResult.h"
#include "studiodesk/storyboard/CurrentNarrationGenerationParameters.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleUnit.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

// The narration asset store on the storyboard's worker thread: every slot
// runs one store operation there and answers with exactly one signal, before
// it returns. After startShutdown every request is answered at once with
// "narration-asset-worker-shutting-down" and the store is left alone.
// Everything but the constructor runs on the thread the worker lives on.
class CurrentNarrationAssetWorker : public QObject
{
    Q_OBJECT

public:
    // rootPath: the storyboard data root; the assets live in its "narration-assets".
    explicit CurrentNarrationAssetWorker(const QString &rootPath, QObject *parent = nullptr);

public slots:
    void storeGeneratedAudio(const QString &requestId, const QString &submittedText,
                             const CurrentNarrationGenerationParameters &parameters, const QByteArray &audioData,
                             const QList<CurrentSceneSubtitleUnit> &subtitleUnits);
    void findByAssetId(const QString &assetId);
    void removeUnreferencedAssets(const QSet<QString> &referencedAssetIds);
    void recover(const QSet<QString> &referencedAssetIds);
    // The first call stops accepting work and answers shutdownReady; later ones do nothing.
    void startShutdown();

signals:
    void storeFinished(const QString &requestId, const CurrentNarrationAssetStoreResult &result);
    void findFinished(const QString &assetId, const CurrentNarrationAssetStoreResult &result);
    void cleanupFinished(const CurrentNarrationAssetCleanupResult &result);
    void recoveryFinished(const CurrentNarrationAssetRecoveryResult &result);
    void shutdownReady();

private:
    CurrentNarrationAssetStore m_store;
    bool m_accepting = true;
};
