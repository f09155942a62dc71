#pragma once

#include "studiodesk/storyboard/CurrentNarrationAssetStoreResult.h"
#include "studiodesk/storyboard/CurrentSceneNarrationRequest.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneTtsRequestQueue.h"
#include "studiodesk/storyboard/CurrentSceneTtsSynthesisResponse.h"
#include "studiodesk/storyboard/CurrentSceneTtsSynthesisStage.h"
#include "studiodesk/storyboard/CurrentSceneTtsVoice.h"
#include "studiodesk/storyboard/StoryboardEditorScope.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class CurrentNarrationAssetWorker;
class CurrentSceneTtsGateway;
class StoryboardCoordinatorTestAccess;

// The editor's book of speech requests: the voice list and the narration
// syntheses, two at a time, from queueing to the stored audio in its row.
// Every answer is checked against the editor the caller passes, so a late,
// repeated or foreign one changes nothing. Interface thread.
class StoryboardNarrationRequests : public QObject
{
    Q_OBJECT

public:
    // What came back from the asset worker, and whether its row should take it.
    struct StoredNarration
    {
        bool known = false;    // a request of this book that was being stored
        bool applied = false;  // a row still waits for exactly this audio
        bool good = false;     // stored, and for the text and voice asked
        CurrentSceneNarrationRequest request;
        CurrentSceneStoryboardDocument document;  // the editor's, with the asset set
    };

    StoryboardNarrationRequests(CurrentNarrationAssetWorker *assetWorker, QObject *parent);

    void setGateway(CurrentSceneTtsGateway *gateway) { m_gateway = gateway; }
    const QList<CurrentSceneTtsVoice> &voices() const { return m_voices; }
    QString voicesErrorCode() const { return m_voicesErrorCode; }
    void resetVoices(const QString &errorCode);
    const CurrentSceneTtsVoice *findVoice(const QString &voiceId) const;

    // One voice list request at a time; without a gateway "TTS_CLIENT_NOT_CONFIGURED".
    void requestVoices(const StoryboardEditorScope &scope);
    // Why a synthesis of text in voiceId cannot be asked for (the editor's message), or null.
    const char *refusal(const QString &text, const QString &voiceId) const;
    // The row of document gets text and voice and loses its generated audio; false without the row.
    bool prepareRow(CurrentSceneStoryboardDocument &document, const QString &rowId, const QString &text,
                    const QString &voiceId) const;
    void queue(const QString &rowId, const QString &text, const QString &voiceId, const StoryboardEditorScope &scope);
    void cancelRow(const QString &rowId, const QString &reason, const StoryboardEditorScope &scope);
    // Requests whose row went or whose text or voice changed.
    void cancelStale(const CurrentSceneStoryboardDocument &document, const StoryboardEditorScope &scope);
    // Forgets everything pending and tells the gateway; returns how many requests it told.
    int cancelAll();

    void onStageChanged(const QString &requestId, CurrentSceneTtsSynthesisStage stage, const StoryboardEditorScope &scope);
    void onSynthesisSucceeded(const CurrentSceneTtsSynthesisResponse &response, const StoryboardEditorScope &scope);
    void onRequestFailed(const QString &requestId, const QString &errorCode, int serviceErrorCode,
                         const StoryboardEditorScope &scope);
    void onVoicesSucceeded(const QString &requestId, const QList<CurrentSceneTtsVoice> &voices,
                           const StoryboardEditorScope &scope);
    // The caller saves stored.document when applied and good, then hands the outcome back.
    StoredNarration takeStored(const QString &requestId, const CurrentNarrationAssetStoreResult &result,
                               const StoryboardEditorScope &scope);
    void finishStored(const StoredNarration &stored, const CurrentNarrationAssetStoreResult &result, bool saved,
                      const StoryboardEditorScope &scope);

    // Removes, on the worker, the narration audio no draft or script below rootPath references.
    void queueAssetCleanup(const QString &rootPath);
    // Reads the references here and repairs the asset files on the worker; a
    // storyboard file that does not read leaves every file for a later start.
    void queueAssetRecovery(const QString &rootPath);
    void traceDiscardedResult(const QString &requestId, const QString &phase, const QString &reason,
                        const StoryboardEditorScope &scope) const;
    bool isStoring() const { return !m_storing.isEmpty(); }

private:
    friend class ::StoryboardCoordinatorTestAccess;

    void startTtsRequests(const QStringList &ids, const StoryboardEditorScope &scope);
    bool passesIdentityTest(const CurrentSceneNarrationRequest &request, const QString &answeredId,
                            const StoryboardEditorScope &scope) const;
    bool passesRowTest(const CurrentSceneStoryboardRow &row, const CurrentSceneNarrationRequest &request,
                       const QString &answeredId, bool compareInput) const;
    void forgetRow(const QString &rowId, const QString &requestId);

    QPointer<CurrentSceneTtsGateway> m_gateway;
    QPointer<CurrentNarrationAssetWorker> m_assetWorker;
    QString m_voicesRequestId;
    qint64 m_voicesRequestGeneration = 0;
    QString m_voicesErrorCode;
    QList<CurrentSceneTtsVoice> m_voices;
    QHash<QString, CurrentSceneNarrationRequest> m_pending;
    QHash<QString, QString> m_rowRequests;
    CurrentSceneTtsRequestQueue m_queue{2};
    QSet<QString> m_storing;
};
