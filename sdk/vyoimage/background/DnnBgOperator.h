#pragma once

#include "BgOperatorBase.h"

#include "vyodnnl/VirtualBackground.h"
#include "vyoimage/VyoImageRenderLog.h"

#include <QtGlobal>

#include <functional>
#include <memory>

class DnnBgOperatorTestAccess;

// The virtual-background operator (kind 12): segments the person in a
// camera frame with the outside library's VYOAI::VirtualBackground and
// composes it over the background picture into the output matrix, at most
// once per run interval (40 ms, or 100 ms after a run slower than 40 ms);
// frames in between at the same size keep the last output. Says
// hwNotSupport once when the library cannot run here. Lives on its
// channel's thread.
class DnnBgOperator : public BgOperatorBase
{
    Q_OBJECT

public:
    // Milliseconds of a clock that never goes back.
    using MonotonicClock = std::function<qint64()>;

    // The inference object's settings for a GPU mode.
    struct InferenceSettings
    {
        VYOAI::ComputeDeviceType device;
        unsigned count;
        VYOAI::GpuModeType gpuMode;
    };
    // Makes the inference object; it writes the support flag.
    using Factory =
        std::function<std::unique_ptr<VYOAI::VirtualBackground>(bool &supported, const InferenceSettings &)>;

    // Modes outside 0 to 3 take the last row's settings.
    static InferenceSettings inferenceSettings(int gpuMode);

    // Null clock and factory: the steady clock and the library's object.
    explicit DnnBgOperator(int gpuMode, MonotonicClock clock = MonotonicClock(), Factory factory = Factory());
    ~DnnBgOperator() override;

    // The output matrix holds the composed frame of the last run (empty
    // after a failed run), the score map its mask.
    void genScoreMap(const QImage &frame) override;

    int detectInterval() const { return m_detectInterval; }

private:
    friend class ::DnnBgOperatorTestAccess;

    void createInference();
    void run(const QImage &frame, const VyoImageRenderLog::Scope &scope);

    const int m_gpuMode;
    MonotonicClock m_clock;
    Factory m_factory;
    std::unique_ptr<VYOAI::VirtualBackground> m_virtualBackground;
    bool m_isSupported = true;
    qint64 m_lastRunTime = 0;
    int m_detectInterval = 40;
};
