#include "CurrentSceneStoryboardMetaTypes.h"

#include "CurrentSceneAutoRecordToken.h"
#include "CurrentSceneRuntimeChannelState.h"
#include "CurrentSceneRuntimeNarration.h"
#include "CurrentSceneStoryboardDocument.h"
#include "CurrentSceneStoryboardScript.h"
#include "CurrentSceneSubtitleUnit.h"
#include "CurrentSceneTtsSynthesisResponse.h"
#include "CurrentSceneTtsSynthesisStage.h"
#include "CurrentSceneTtsVoice.h"

#include <QList>
#include <QMetaType>

void registerCurrentSceneStoryboardMetaTypes()
{
    qRegisterMetaType<CurrentSceneAutoRecordToken>("CurrentSceneAutoRecordToken");
    qRegisterMetaType<CurrentSceneRuntimeChannelState>("CurrentSceneRuntimeChannelState");
    qRegisterMetaType<QList<CurrentSceneRuntimeChannelState>>("QList<CurrentSceneRuntimeChannelState>");
    qRegisterMetaType<CurrentSceneRuntimeNarration>("CurrentSceneRuntimeNarration");
    qRegisterMetaType<CurrentSceneSubtitleUnit>("CurrentSceneSubtitleUnit");
    qRegisterMetaType<QList<CurrentSceneSubtitleUnit>>("QList<CurrentSceneSubtitleUnit>");
    qRegisterMetaType<CurrentSceneStoryboardDocument>("CurrentSceneStoryboardDocument");
    qRegisterMetaType<CurrentSceneStoryboardScript>("CurrentSceneStoryboardScript");
    qRegisterMetaType<CurrentSceneTtsVoice>("CurrentSceneTtsVoice");
    qRegisterMetaType<QList<CurrentSceneTtsVoice>>("QList<CurrentSceneTtsVoice>");
    qRegisterMetaType<CurrentSceneTtsSynthesisResponse>("CurrentSceneTtsSynthesisResponse");
    qRegisterMetaType<CurrentSceneTtsSynthesisStage>("CurrentSceneTtsSynthesisStage");
}
