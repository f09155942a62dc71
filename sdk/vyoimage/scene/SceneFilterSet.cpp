/*
 * Keeps the filters a scene draws with behind one mutex, because installs come from other threads
 * than removals and reads. A caller's record first goes through the static readers, which cut the
 * channel's parameter set down to the keys a scene uses. Parameters are stored apart from the
 * filter objects, so either may exist without the other, and transitionParameters() asks for both
 * before it hands anything out.
 */
#include "SceneFilterSet.h"

#include "beauty/OpenglBasicImageFilter.h"
#include "channel/ChannelFilterTable.h"
#include "gl/OpenglGlobalWorker.h"

#include <QMutexLocker>

namespace {

// The keys of the kind-6 record a scene keeps, in the channel's naming.
const char *const kSceneKeys[] = {
    FilterKey::kScaleStrength, FilterKey::kBrightnessStrength, FilterKey::kContrastStrength,
    FilterKey::kSaturationStrength, FilterKey::kAlphaStrength, FilterKey::kRotationX,
    FilterKey::kRotationY, FilterKey::kRotationZ,
};

SceneFilterSet::ParameterSet sceneKeys(const ChannelFilterTable::ParameterSet &channelSet, bool withCorner)
{
    // Copied key by key, so whatever else the channel's reader filled in is left out; at()
    // requires each listed key to be present in the channel's set.
    SceneFilterSet::ParameterSet set;
    for (const char *key : kSceneKeys)
        set[key] = channelSet.at(key);
    if (withCorner)
        set[FilterKey::kCornerRadius] = channelSet.at(FilterKey::kCornerRadius);
    return set;
}

} // namespace

SceneFilterSet::ParameterSet SceneFilterSet::readAddRecord(ImageFilterType kind, const void *record)
{
    if (!installs(kind) || !record)
        return {};
    return sceneKeys(ChannelFilterTable::readAddRecord(kind, record).parameters, false);
}

SceneFilterSet::ParameterSet SceneFilterSet::readParameterRecord(ImageFilterType kind, FilterParaType code,
                                                                 const void *record)
{
    if (!installs(kind) || code != BASIC_IMAGE_PARAS || !record)
        return {};
    return sceneKeys(ChannelFilterTable::readParameterRecord(kind, code, record).parameters, true);
}

SceneFilterSet::SceneFilterSet(int sceneId)
    : m_sceneId(sceneId)
{
}

// Defaulted here because the header only forward-declares the filter and pass types, and
// unique_ptr needs them complete to delete them.
SceneFilterSet::~SceneFilterSet() = default;

void SceneFilterSet::install(ImageFilterType kind, TextureBuffer *sceneBuffer)
{
    QMutexLocker lock(&m_mutex);
    if (m_filters.count(kind))
        return;
    if (installs(kind)) {
        m_filters[kind] = std::make_unique<OpenglBasicImageFilter>();
        m_mask |= kBasicImageBits;
    }
    // The pass outlives a removed filter, so installing the kind again finds it and keeps using it
    // instead of making a second one.
    if ((m_mask & kBasicImageBits) && !m_globalWorker) {
        m_globalWorker = std::make_unique<OpenglGlobalWorker>(m_sceneId);
        m_globalWorker->setTextureBuffer(sceneBuffer);
    }
}

void SceneFilterSet::storeParameters(ImageFilterType kind, const ParameterSet &set)
{
    // Stored whether or not the kind has a filter yet; a newer set replaces the older one whole,
    // without merging keys.
    QMutexLocker lock(&m_mutex);
    m_parameters[kind] = set;
}

bool SceneFilterSet::remove(ImageFilterType kind)
{
    QMutexLocker lock(&m_mutex);
    const auto filter = m_filters.find(kind);
    if (!installs(kind) || filter == m_filters.end())
        return false;
    m_filters.erase(filter);
    if (m_globalWorker)
        m_globalWorker->resetOutputSize();
    return true;
}

SceneFilterSet::ParameterSet SceneFilterSet::transitionParameters() const
{
    QMutexLocker lock(&m_mutex);
    if (!m_filters.count(BASIC_IMAGE_FILTER))
        return {};
    const auto stored = m_parameters.find(BASIC_IMAGE_FILTER);
    return stored == m_parameters.end() ? ParameterSet() : stored->second;
}

void SceneFilterSet::releaseGpu()
{
    QMutexLocker lock(&m_mutex);
    if (!m_globalWorker)
        return;
    m_globalWorker->releaseTextures();
    m_globalWorker->releaseBuffers();
}

void SceneFilterSet::clear()
{
    QMutexLocker lock(&m_mutex);
    // The stored sets and the mask stay, but with the filters gone transitionParameters() gives an
    // empty set all the same.
    m_filters.clear();
    m_globalWorker.reset();
}

bool SceneFilterSet::holds(ImageFilterType kind) const
{
    QMutexLocker lock(&m_mutex);
    return m_filters.count(kind) != 0;
}

int SceneFilterSet::filterCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_filters.size());
}

std::uint32_t SceneFilterSet::mask() const
{
    QMutexLocker lock(&m_mutex);
    return m_mask;
}

const OpenglGlobalWorker *SceneFilterSet::globalWorker() const
{
    // The lock covers only the reading of the pointer; the object itself lives until clear(), so a
    // caller must not use it past that.
    QMutexLocker lock(&m_mutex);
    return m_globalWorker.get();
}

bool SceneFilterSet::storedParameters(ImageFilterType kind, ParameterSet &set) const
{
    QMutexLocker lock(&m_mutex);
    const auto stored = m_parameters.find(kind);
    if (stored == m_parameters.end())
        return false;
    set = stored->second;
    return true;
}
