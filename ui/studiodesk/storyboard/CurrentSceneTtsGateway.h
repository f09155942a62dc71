#pragma once

#include "studiodesk/storyboard/CurrentSceneTtsSynthesisRequest.h"
#include "studiodesk/storyboard/CurrentSceneTtsSynthesisResponse.h"
#include "studiodesk/storyboard/CurrentSceneTtsSynthesisStage.h"
#include "studiodesk/storyboard/CurrentSceneTtsVoice.h"

#include <QList>
#include <QObject>
#include <QString>

// The speech service as the storyboard sees it: voices are listed, narration
// is synthesised stage by stage, and requests are cancelled. Every accepted
// request ends with exactly one final signal (voicesSucceeded,
// synthesisSucceeded or requestFailed, whose code is one of
// CurrentSceneTtsClientErrors); its id is free again when that signal comes.
// Destroying the gateway ends pending requests without a signal. One thread.
class CurrentSceneTtsGateway : public QObject
{
    Q_OBJECT

public:
    explicit CurrentSceneTtsGateway(QObject *parent = nullptr);

    virtual void requestVoices(const QString &requestId) = 0;
    // Refused at once with requestFailed, or reports Creating before it returns.
    virtual void synthesize(const CurrentSceneTtsSynthesisRequest &request) = 0;
    // A pending request ends inside the call with "TTS_CLIENT_CANCELLED"; another id is ignored.
    virtual void cancel(const QString &requestId) = 0;

signals:
    void voicesSucceeded(const QString &requestId, const QList<CurrentSceneTtsVoice> &voices);
    void synthesisSucceeded(const CurrentSceneTtsSynthesisResponse &response);
    void synthesisStageChanged(const QString &requestId, CurrentSceneTtsSynthesisStage stage);
    // serviceErrorCode: the service's own non-zero code when it caused the failure, else 0.
    void requestFailed(const QString &requestId, const QString &errorCode, int serviceErrorCode);
};
