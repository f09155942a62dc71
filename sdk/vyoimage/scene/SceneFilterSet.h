#pragma once

#include "vyoimage/VyoFilterTypes.h"
#include "channel/ChannelFilterTable.h"

#include <QMetaType>
#include <QMutex>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class BeautyFilterBase;
class OpenglGlobalWorker;
class TextureBuffer;

// A scene's filters: the filter object of each installed kind (only the
// basic picture filter, kind 6, is ever installed on a scene), the newest
// parameter set of each kind and the scene-wide pass made with the first
// filter. Installing runs on the callers' threads, everything else on the
// scene thread; one lock guards it all, so an install never overlaps a
// removal or a transition reading the set.
class SceneFilterSet
{
public:
    using ParameterSet = ChannelFilterTable::ParameterSet;

    // Kind 6 sets bits 0 and 3; they are never cleared.
    static constexpr std::uint32_t kBasicImageBits = 0x9;

    // The set a scene keeps of a kind-6 record: the eight picture keys of an
    // add, and also "corner_radius" for a parameter call. Any other kind, or
    // another code, fills nothing.
    static ParameterSet readAddRecord(ImageFilterType kind, const void *record);
    static ParameterSet readParameterRecord(ImageFilterType kind, FilterParaType code, const void *record);
    // Whether a call of the kind installs a filter.
    static bool installs(ImageFilterType kind) { return kind == BASIC_IMAGE_FILTER; }

    explicit SceneFilterSet(int sceneId);
    ~SceneFilterSet();
    Q_DISABLE_COPY(SceneFilterSet)

    // Callers' threads: a second install of a kind does nothing. The first
    // filter brings the scene-wide pass, handed the scene's texture buffer.
    void install(ImageFilterType kind, TextureBuffer *sceneBuffer);

    // Scene thread.
    void storeParameters(ImageFilterType kind, const ParameterSet &set);
    // Deletes the kind's filter and resets the pass's output size; the
    // stored set, the mask and the pass remain. False when the kind has no
    // filter.
    bool remove(ImageFilterType kind);
    // What a transition step draws with: the stored kind-6 set while a
    // kind-6 filter is installed, else an empty set.
    ParameterSet transitionParameters() const;
    // The pass's GPU resources, as a scene frees its workers'.
    void releaseGpu();
    // Everything, at the end of the scene.
    void clear();

    // Any thread.
    bool holds(ImageFilterType kind) const;
    int filterCount() const;
    std::uint32_t mask() const;
    // Null until the first filter; owned by the set.
    const OpenglGlobalWorker *globalWorker() const;
    bool storedParameters(ImageFilterType kind, ParameterSet &set) const;

private:
    const int m_sceneId;
    mutable QMutex m_mutex;
    std::map<ImageFilterType, std::unique_ptr<BeautyFilterBase>> m_filters;
    std::map<ImageFilterType, ParameterSet> m_parameters;
    std::uint32_t m_mask = 0;
    std::unique_ptr<OpenglGlobalWorker> m_globalWorker;
};

Q_DECLARE_METATYPE(ImageFilterType)
Q_DECLARE_METATYPE(FilterParaType)
