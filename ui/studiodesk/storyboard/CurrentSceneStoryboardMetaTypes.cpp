/*
 * Makes the storyboard and speech value types known to Qt's meta-type system at run time, which a
 * queued connection needs in order to copy an argument for its receiver. The call must therefore
 * come before the first queued delivery of these types. Calling it again registers the same types
 * under the same names.
 */
#include "CurrentSceneStoryboardMetaTypes.h"

#include "studiodesk/CurrentSceneAutoRecordToken.h"
#include "studiodesk/CurrentSceneRuntimeChannelState.h"
#include "studiodesk/storyboard/CurrentSceneRuntimeNarration.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardDocument.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardScript.h"
#include "studiodesk/storyboard/CurrentSceneSubtitleUnit.h"
#include "studiodesk/storyboard/CurrentSceneTtsSynthesisResponse.h"
#include "studiodesk/storyboard/CurrentSceneTtsSynthesisStage.h"
#include "studiodesk/storyboard/CurrentSceneTtsVoice.h"

#include <QList>
#include <QMetaType>

void registerCurrentSceneStoryboardMetaTypes()
{
    // Each string must spell the type as signal signatures do, since Qt may look the type up by
    // that name.
    qRegisterMetaType<CurrentSceneAutoRecordToken>("CurrentSceneAutoRecordToken");
    qRegisterMetaType<CurrentSceneRuntimeChannelState>("CurrentSceneRuntimeChannelState");
    // To Qt a list is a type of its own; registering the element does not cover it.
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
