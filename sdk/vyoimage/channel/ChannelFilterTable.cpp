#include "ChannelFilterTable.h"

#include <QMutexLocker>

#include <climits>

namespace {

ChannelFilterTable::ParameterSet basicImageSet(const _filter6_param &p)
{
    return {
        {"scale_strength", p.scale_strength},
        {"brightness_strength", p.brightness_strength},
        {"contrast_strength", p.contrast_strength},
        {"saturation_strength", p.saturation_strength},
        {"alpha_strength", p.alpha_strength},
        {"rotation_x", p.rotation_x},
        {"rotation_y", p.rotation_y},
        {"rotation_z", p.rotation_z},
        {"corner_radius", p.corner_radius},
        {"is_mirrored", p.is_mirrored},
        {"is_round_camera", p.is_round_camera},
        {"is_clip", p.is_clip},
        {"channel_width", p.channel_width},
        {"channel_height", p.channel_height},
        {"res_width", p.res_width},
        {"res_height", p.res_height},
        {"center_x_offset", p.center_x_offset},
        {"center_y_offset", p.center_y_offset},
        {"file_type", p.file_type},
        {"first_page_width", p.first_page_width},
        {"first_page_height", p.first_page_height},
    };
}

const char *strengthName(int kind, int code)
{
    if (kind == SLIM_FACE_FILTER && code == SLIM_FACE_STRENGTH_PARAS)
        return "slim_face_strength";
    if (kind == SKIN_SMOOTHING_FILTER && code == SMOOTH_STRENGTH_PARAS)
        return "smooth_strength";
    if (kind == RED_LIPS_FILTER && code == RED_LIPS_STRENGTH_PARAS)
        return "redlips_strength";
    if (kind == WHITENING_FILTER && code == WHITENING_STRENGTH_PARAS)
        return "whitening_strength";
    if (kind == SMOOTH_WHITENING_FILTER && code == SMOOTH_WHITENING_STRENGTH_PARAS)
        return "smooth_whitening_strength";
    return nullptr;
}

} // namespace

ChannelFilterTable::ParameterSet ChannelFilterTable::readRecord(int kind, int code, const void *record)
{
    if (!record)
        return {};
    if (kind == BASIC_IMAGE_FILTER && code == BASIC_IMAGE_PARAS)
        return basicImageSet(*static_cast<const _filter6_param *>(record));
    if (const char *name = strengthName(kind, code))
        return {{name, static_cast<const _filter_strength_param *>(record)->strength}};
    if (kind == VIRTUAL_BACKGROUND_FILTER && code == VIRTUAL_BACKGROUND_KEY_PARAS) {
        const auto *key = static_cast<const _virtual_background_param *>(record);
        return {{"similarity", key->similarity}, {"smoothness", key->smoothness}, {"spill", key->spill}};
    }
    return {};
}

bool ChannelFilterTable::setParameters(int sceneId, int channelId, int kind, int code, const void *record)
{
    if (!record)
        return false;
    const ParameterSet set = readRecord(kind, code, record);
    QMutexLocker lock(&m_mutex);
    m_filters[Key(sceneId, channelId, kind)] = set;
    return true;
}

void ChannelFilterTable::removeFilter(int sceneId, int channelId, int kind)
{
    QMutexLocker lock(&m_mutex);
    m_filters.erase(Key(sceneId, channelId, kind));
}

void ChannelFilterTable::removeChannel(int sceneId, int channelId)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_filters.lower_bound(Key(sceneId, channelId, INT_MIN));
    while (it != m_filters.end() && std::get<0>(it->first) == sceneId && std::get<1>(it->first) == channelId)
        it = m_filters.erase(it);
}

bool ChannelFilterTable::hasFilter(int sceneId, int channelId, int kind) const
{
    QMutexLocker lock(&m_mutex);
    return m_filters.count(Key(sceneId, channelId, kind)) > 0;
}

bool ChannelFilterTable::parameters(int sceneId, int channelId, int kind, ParameterSet &set) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_filters.find(Key(sceneId, channelId, kind));
    if (it == m_filters.end())
        return false;
    set = it->second;
    return true;
}
