#pragma once

#include "scene/SceneMergeRequest.h"

#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

class TextureBuffer;

// Everything a merge draws from: the request, the drawing layer and what
// each layer's channel has published so far. Two equal ones give the same
// picture, so a still scene is not merged again.
class SceneMergeInputs
{
public:
    using ChannelBuffers = std::map<int, std::shared_ptr<TextureBuffer>>;

    SceneMergeInputs(const SceneMergeRequest &request, qint64 drawingLayerKey, const ChannelBuffers &buffers);

    bool operator==(const SceneMergeInputs &other) const;
    bool operator!=(const SceneMergeInputs &other) const { return !(*this == other); }

private:
    struct Layer
    {
        int channelId;
        QRect area;
        double rotation;
        // What the channel's buffer has published; 0 without a buffer.
        quint64 generation;

        bool operator==(const Layer &other) const;
    };

    std::vector<Layer> m_layers;
    int m_width;
    int m_height;
    QRgb m_background;
    qint64 m_drawingLayerKey;
};
