#pragma once

#include "vyoimage/VyoImageTypes.h"

#include <QColor>
#include <QList>

// What a scene is asked to merge on its next tick: the layers bottom to top,
// the output size and the background colour.
struct SceneMergeRequest
{
    QList<_channel_merge_param> layers;
    int width = 0;
    int height = 0;
    QColor background;
};
