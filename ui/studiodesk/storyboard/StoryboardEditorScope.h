#pragma once

#include "studiodesk/storyboard/CurrentSceneAutoRecordTraceContext.h"

#include <QtGlobal>

class CurrentSceneStoryboardWindow;

// The editor a speech answer or a preview is checked against when it
// arrives: the window (none when closed), its generation, its trace context.
struct StoryboardEditorScope
{
    CurrentSceneStoryboardWindow *window = nullptr;
    qint64 generation = 0;
    CurrentSceneAutoRecordTraceContext trace;
};
