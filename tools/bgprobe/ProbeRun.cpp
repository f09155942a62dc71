/*
 * Runs the probe from arguments to verdict: it settles the options and the folder, does a
 * requested wait or abort, then composes the test picture twice and lets ProbeCheck judge the
 * second result. The steps report through say as they go, so the output shows how far a run came
 * if the process dies. One folder serves both the segmenter and the timing file. Parse messages
 * never stop the run.
 */
#include "ProbeRun.h"

#include "ProbeCheck.h"
#include "ProbeOptions.h"
#include "ProbePicture.h"

#include "vyodnnl/OptSimdOrCV.h"
#include "vyodnnl/VirtualBackground.h"
#include "vyoimage/OpenglImageManager.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <utility>

ProbeRun::ProbeRun(std::string defaultAppDir)
    : m_defaultAppDir(std::move(defaultAppDir))
{
}

void ProbeRun::say(const std::string &line)
{
    std::fputs(line.c_str(), stdout);
    // Flushed at once, because text still buffered for a pipe would be lost in a crash or abort.
    std::fflush(stdout);
}

// Whole seconds only, on the monotonic clock, the deadline fixed first.
void ProbeRun::waitWholeSeconds(float timeoutMs)
{
    // The fraction is cut off: 2000 gives 2 seconds, while 500 and -5 give 0 and return at once.
    const int seconds = static_cast<int>(timeoutMs / 1000);
    if (seconds <= 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_until(deadline);
}

void ProbeRun::appendTiming(const std::string &pathBuffer, float milliseconds) const
{
    // A folder too long for a path is refused, as a file that does not open.
    const std::string path = pathBuffer + TimingFile;
    // PATH_MAX counts the closing null, so a path of exactly that length is refused too.
    if (path.size() >= PATH_MAX)
        return;
    std::ofstream file(path, std::ios::app);
    if (!file)
        return;
    file << milliseconds << " ms\n";
}

int ProbeRun::run(const std::vector<std::string> &arguments)
{
    say(std::string("VYO_DNNL ver: ") + VYOAI::kVersionText + "\n");
    ProbeOptions options;
    std::string messages;
    const int parsed = options.parse(arguments, messages);
    say(messages);
    if (parsed != 0)
        say("argv error! \n");

    if (options.appDir.empty()) {
        options.appDir = m_defaultAppDir;
        say("App dir for virtual background crash detection not found! using default value " + options.appDir +
            " \n");
    }

    // atof gives 0 for empty or non-numeric text, which skips this step. A value such as 500
    // prints the line below without any wait.
    const float timeoutMs = static_cast<float>(std::atof(options.timeoutText.c_str()));
    if (std::fabs(timeoutMs) > 0.0001f) {
        waitWholeSeconds(timeoutMs);
        say("test timeout!!\n");
    }
    if (options.crash) {
        say("test crash!!\n");
        std::abort();
    }

    cv::Mat frame = ProbePicture::decode(ProbePicture::hexText());
    // Ten times larger each way, so the sampled pixel 320 on row 180 comes from around column 32,
    // row 18 of the small picture.
    OptSimdOrCV::resizeBilinear(frame, frame, cv::Size(640, 360));
    // All bytes are zero, so a composite that shows nothing but background sums to 0 and fails the
    // check.
    const cv::Mat background(360, 640, CV_8UC4, cv::Scalar::all(0));

    std::string pathBuffer = options.appDir;
    if (pathBuffer.empty() || (pathBuffer.back() != '\\' && pathBuffer.back() != '/'))
        pathBuffer += '/';
    say("FLAG_APP_DIR:" + pathBuffer + "\n");

    // Starts false, so it can be true further down only if the constructor sets it.
    bool hardwareAccSupport = false;
    const auto before = std::chrono::steady_clock::now();
    auto segmenter = std::make_unique<VYOAI::VirtualBackground>(
        hardwareAccSupport, static_cast<VYOAI::ComputeDeviceType>(3), 1u, static_cast<VYOAI::GpuModeType>(256),
        pathBuffer.c_str());
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - before).count();
    // The time covers the construction of the segmenter alone, not the two Process calls.
    appendTiming(pathBuffer, static_cast<float>(micros / 1000.0));

    // The accelerated path composes on the image engine's off-screen OpenGL;
    // without a working context it is not there.
    hardwareAccSupport = hardwareAccSupport && OpenglImageManager::instance()->checkIsOpenGLSupport();

    cv::Mat composite;
    cv::Mat mask;
    // This call's result is dropped; the verdict uses the return value and composite of the second
    // call.
    segmenter->Process(frame, background, composite, mask, 3);
    const bool processed = segmenter->Process(frame, background, composite, mask, 3);
    const bool empty = ProbeCheck::isEmpty(composite);
    std::ostringstream report;
    report << "blRet = " << processed << ", hardwareAccSupport = " << hardwareAccSupport
           << ", composit.empty() = " << empty << "\n";
    say(report.str());

    const bool gpuWorks = ProbeCheck::gpuWorks(processed, hardwareAccSupport, composite);
    say(std::string("blGpuWork = ") + (gpuWorks ? "1" : "0") + "\n");
    // Both are freed before the closing line, so a crash during the clean-up leaves the output
    // without it.
    composite.release();
    segmenter.reset();
    const int code = gpuWorks ? SuccessCode : 0;
    say("VYO_DNNL crash test return: " + std::to_string(code) + "(successful code is " +
        std::to_string(SuccessCode) + ")\n");
    return code;
}
