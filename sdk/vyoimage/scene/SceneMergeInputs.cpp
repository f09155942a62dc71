/*
 * Freezes a merge request, the drawing layer's key and each layer's buffer generation into plain
 * values, so that two ticks can be compared without keeping a buffer alive.
 */
#include "scene/SceneMergeInputs.h"

#include "gl/TextureBuffer.h"

SceneMergeInputs::SceneMergeInputs(const SceneMergeRequest &request, qint64 drawingLayerKey,
                                   const ChannelBuffers &buffers)
    : m_width(request.width)
    , m_height(request.height)
    , m_background(request.background.rgba())
    , m_drawingLayerKey(drawingLayerKey)
{
    m_layers.reserve(size_t(request.layers.size()));
    for (const _channel_merge_param &layer : request.layers) {
        const auto found = buffers.find(layer.channelId);
        // An unregistered channel and a null buffer both count as generation 0, so the layer still
        // takes part in the comparison.
        const quint64 generation = found != buffers.end() && found->second ? found->second->generation() : 0;
        m_layers.push_back({layer.channelId, layer.area, layer.rotation, generation});
    }
}

bool SceneMergeInputs::Layer::operator==(const Layer &other) const
{
    return channelId == other.channelId && area == other.area && rotation == other.rotation
        && generation == other.generation;
}

bool SceneMergeInputs::operator==(const SceneMergeInputs &other) const
{
    // Vector equality covers count and order too, so restacking the same layers counts as a
    // change.
    return m_width == other.m_width && m_height == other.m_height && m_background == other.m_background
        && m_drawingLayerKey == other.m_drawingLayerKey && m_layers == other.m_layers;
}
