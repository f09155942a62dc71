/*
 * Runs the VYOAI virtual background over camera frames at a limited rate. genScoreMap creates the
 * inference object on the first usable frame, then either keeps the earlier results or calls
 * run(), which hands the base class's score map and output matrix to the library to fill. The time
 * each run takes sets the shortest gap before the next. Once creation reports no support, later
 * calls return at the first check.
 */
#include "DnnBgOperator.h"

#include "convert/ImageConverter.h"
#include "vyoimage/VyoFilterTypes.h"

#include <QDebug>
#include <QElapsedTimer>

#include <climits>

namespace {

// A run slower than this stretches the interval to the slow one.
constexpr qint64 kFastRunMs = 40;
// Shortest gaps between run starts, in milliseconds: 40 allows at most 25 runs a second, 100 at
// most 10.
constexpr int kDnnBgOperatorFastInterval = 40;
constexpr int kDnnBgOperatorSlowInterval = 100;

// The inference settings by GPU mode; any other mode takes the last row.
const DnnBgOperator::InferenceSettings kInferenceRows[] = {
    {VYOAI::COMPUTE_DEVICE_AUTO, 1, VYOAI::GPU_MODE_PRECISE},
    {VYOAI::COMPUTE_DEVICE_GPU, 1, VYOAI::GPU_MODE_FAST},
    {VYOAI::COMPUTE_DEVICE_GPU, 1, VYOAI::GPU_MODE_PRECISE},
    {VYOAI::COMPUTE_DEVICE_CPU, 1, VYOAI::GPU_MODE_DEFAULT},
    {VYOAI::COMPUTE_DEVICE_AUTO, 1, VYOAI::GPU_MODE_DEFAULT},
};
// Both the count of valid modes, 0 to 3, and the index of the fallback row; a new mode's row goes
// before the fallback and raises this number.
constexpr int kModeRows = 4;

DnnBgOperator::MonotonicClock bgSteadyClock()
{
    // Shared ownership keeps the timer alive as long as the lambda, and copies of the lambda count
    // from the same start.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

std::unique_ptr<VYOAI::VirtualBackground> libraryObject(bool &supported,
                                                        const DnnBgOperator::InferenceSettings &settings)
{
    return std::make_unique<VYOAI::VirtualBackground>(supported, settings.device, settings.count, settings.gpuMode,
                                                      g_appdata_dir.c_str());
}

// Pixels of the formats the library takes in place; others converted.
cv::Mat pixelsOf(const QImage &picture)
{
    const bool inPlace = picture.format() == QImage::Format_RGBA8888 || picture.format() == QImage::Format_RGB888;
    const QImage taken = inPlace ? picture : picture.convertToFormat(QImage::Format_RGBA8888);
    cv::Mat matrix;
    ImageConverter::instance().qImageToRgbMat(taken, matrix);
    // A converted picture ends with this call, so its matrix is cloned. An in-place matrix may
    // refer to the caller's pixels, so that picture must outlive it.
    return inPlace ? matrix : matrix.clone();
}

bool isRgbaMatrix(const cv::Mat &matrix)
{
    // The step is bounded because run() casts it to int for QImage.
    return !matrix.empty() && matrix.dims == 2 && matrix.type() == CV_8UC4 && matrix.step[0] <= size_t(INT_MAX);
}

} // namespace

DnnBgOperator::InferenceSettings DnnBgOperator::inferenceSettings(int gpuMode)
{
    // Mode 2 picks the third row; -1 and 4 both pick the fallback.
    return kInferenceRows[gpuMode >= 0 && gpuMode < kModeRows ? gpuMode : kModeRows];
}

// Calling m_clock to set m_lastRunTime requires the class to declare m_clock first, since members
// are initialised in declaration order.
DnnBgOperator::DnnBgOperator(int gpuMode, MonotonicClock clock, Factory factory)
    : m_gpuMode(gpuMode)
    , m_clock(clock ? std::move(clock) : bgSteadyClock())
    , m_factory(factory ? std::move(factory) : Factory(libraryObject))
    , m_lastRunTime(m_clock())
{
}

DnnBgOperator::~DnnBgOperator()
{
    qInfo("DnnBgOperator::~DnnBgOperator()");
}

void DnnBgOperator::genScoreMap(const QImage &frame)
{
    VyoImageRenderLog::Scope scope("background.ai", this, -1, -1);
    scope.mark("gpuMode", m_gpuMode);
    scope.image("input", frame);
    if (frame.isNull() || getBgImage().isNull() || !m_isSupported) {
        scope.mark("skip.invalidInputOrUnsupported", m_isSupported ? 1 : 0);
        return;
    }
    if (!m_virtualBackground) {
        scope.mark("init.begin", 0);
        createInference();
        scope.mark("init.end.supported", m_isSupported ? 1 : 0);
        // Reached only in the call that attempts creation, so the signal goes out at most once per
        // operator.
        if (!m_isSupported) {
            qInfo("[DnnBgOperator::genScoreMap] emit hwNotSupport");
            emit hwNotSupport();
        }
    }
    const qint64 now = m_clock();
    const qint64 elapsed = now - m_lastRunTime;
    const cv::Mat &scores = getScoreMap();
    // An empty score map or a changed frame size forces a run whatever the time. Otherwise, with a
    // gap of 40 and a run at 1000, a frame at 1039 reuses the results and one at 1040 runs.
    if (!scores.empty() && elapsed < m_detectInterval && frame.width() == scores.cols
        && frame.height() == scores.rows) {
        scope.mark("reuse.previous.output", elapsed);
        return;
    }
    // Taken before the run, so the gap counts from start to start: a 60 ms run under a 100 ms gap
    // leaves 40 ms.
    m_lastRunTime = now;
    if (m_virtualBackground)
        run(frame, scope);
}

void DnnBgOperator::createInference()
{
    qDebug().noquote() << "###g_appdata_dir is " << QString::fromLocal8Bit(g_appdata_dir.c_str());
    qInfo() << "###bg replce mode:" << m_gpuMode;
    if (m_gpuMode < 0 || m_gpuMode >= kModeRows)
        qInfo() << "[DnnBgOperator] GPU mode" << m_gpuMode << "is not one of 0 to 3; the default settings apply";
    bool supported = false;
    m_virtualBackground = m_factory(supported, inferenceSettings(m_gpuMode));
    // A factory that returns null counts as unsupported even if it set the flag.
    m_isSupported = supported && m_virtualBackground;
}

void DnnBgOperator::run(const QImage &frame, const VyoImageRenderLog::Scope &scope)
{
    const cv::Mat background = pixelsOf(getBgImage());
    const cv::Mat pixels = pixelsOf(frame);
    cv::Mat &output = getOutputMat();
    scope.mark("Process.begin", 0);
    const qint64 start = m_clock();
    const bool done = m_virtualBackground->Process(pixels, background, output, getScoreMap(), VYOAI::kComposeMode);
    // Released so that a failed run cannot pass off an older output as its own.
    if (!done) {
        qInfo("<VYOAI::VirtualBackground*>(bgMode)->Process fail!!!");
        output.release();
    }
    const qint64 duration = m_clock() - start;
    scope.mark("Process.end.success", done ? 1 : 0);
    scope.mark("output.rows", output.rows);
    scope.mark("output.cols", output.cols);
    scope.mark("output.type", output.type());
    scope.mark("output.step", qint64(output.step[0]));
    // The QImage wraps the matrix's memory without copying, so type and step are checked first.
    if (scope.enabled() && done && isRgbaMatrix(output))
        scope.image("output", QImage(output.data, output.cols, output.rows, int(output.step[0]),
                                     QImage::Format_RGBA8888));
    // Exactly 40 ms still counts as fast; 41 ms selects the slow gap, and one fast run restores
    // the short one.
    if (duration > kFastRunMs) {
        m_detectInterval = kDnnBgOperatorSlowInterval;
        qDebug().nospace() << "@@@bgreplace main func consume(ms):" << duration
                           << ",change to new detect duration:" << m_detectInterval;
    } else {
        m_detectInterval = kDnnBgOperatorFastInterval;
    }
}
