# The virtual camera: the worker, the shared frame queue and its formats.
studiodesk_sources(
  VirtualCamQueue.h VirtualCamQueue.cpp
  VirtualCamFormat.h VirtualCamFormat.cpp
  VirtualCamFrameConverter.h VirtualCamFrameConverter.cpp
  VirtualCamUsageTracker.h VirtualCamUsageTracker.cpp
  VirtualCamWorker.h VirtualCamWorker.cpp)
