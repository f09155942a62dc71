#pragma once

#include <opencv2/core/mat.hpp>

#include <memory>
#include <string>

namespace VYOAI {

// Where the segmentation runs. This build has no device of its own: every
// value runs the same CPU code.
enum ComputeDeviceType { COMPUTE_DEVICE_CPU = 1, COMPUTE_DEVICE_GPU = 2, COMPUTE_DEVICE_AUTO = 3 };

// How a GPU device would be driven; taken and not used.
enum GpuModeType { GPU_MODE_DEFAULT = 0, GPU_MODE_FAST = 128, GPU_MODE_PRECISE = 256 };

// Process mode: the person composed over the background.
constexpr int kComposeMode = 3;

// Separates the person in a camera picture from the room behind and puts the
// person over another background. An approximation without a trained model:
// the largest face anchors a head-and-torso outline, refined by GrabCut at a
// small size every few runs, blended over time and feathered at the edge.
// Not thread-safe: one caller at a time.
class VirtualBackground
{
public:
    // Writes into supported whether Process can run here: true for every
    // device and mode, false when OCUVI_VIRTUAL_BACKGROUND_UNSUPPORTED is 1.
    // The data folder is where a model would lie; none is read.
    VirtualBackground(bool &supported, ComputeDeviceType device, unsigned count, GpuModeType gpuMode,
                      const char *dataFolder);
    virtual ~VirtualBackground();
    VirtualBackground(const VirtualBackground &) = delete;
    VirtualBackground &operator=(const VirtualBackground &) = delete;

    // frame: 8-bit, three or four channels; background: the same, any size
    // (scaled to the frame's). output becomes the frame's size, four
    // channels in the frame's channel order, the fourth the composed alpha;
    // mask the frame's size, one channel, 255 where the person is. With no
    // face found yet output is empty. False for a frame or background it
    // cannot take.
    virtual bool Process(const cv::Mat &frame, const cv::Mat &background, cv::Mat &output, cv::Mat &mask, int mode);

private:
    class Segmenter;
    std::unique_ptr<Segmenter> m_segmenter;
};

} // namespace VYOAI
