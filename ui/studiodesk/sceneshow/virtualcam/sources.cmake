# The virtual camera: the worker, the pace of its writes, who uses the
# camera, and the start of the camera bridge beside the studio.
studiodesk_sources(
  VirtualCamBridgeStarter.h VirtualCamBridgeStarter.cpp
  VirtualCamPacer.h VirtualCamPacer.cpp
  VirtualCamUsageTracker.h VirtualCamUsageTracker.cpp
  VirtualCamWorker.h VirtualCamWorker.cpp)

# The shared frame queue, its consumer record and the frame converter, a
# library of their own that the camera bridge (vcam/) links too.
ocuvi_add_target(virtualcamqueue SHARED
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VirtualCamQueue.h ${CMAKE_CURRENT_LIST_DIR}/VirtualCamQueue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VirtualCamFormat.h ${CMAKE_CURRENT_LIST_DIR}/VirtualCamFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VirtualCamFrameConverter.h ${CMAKE_CURRENT_LIST_DIR}/VirtualCamFrameConverter.cpp
  INCLUDE_ROOT ${CMAKE_CURRENT_SOURCE_DIR}/..
  LINKS Qt5::Core ocuviplatform
  PCH NONE)
target_compile_definitions(virtualcamqueue PRIVATE QT_MESSAGELOGCONTEXT)
