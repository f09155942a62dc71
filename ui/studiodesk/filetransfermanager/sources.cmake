# File sources: one transfer per file, the processor that prepares a file's pages and pictures;
# the earlier interface's audio and video settings window.
studiodesk_sources(
  FileSourceTransferManager.h FileSourceTransferManager.cpp
  FileContentFolder.h FileContentFolder.cpp
  CloudFileInfo.h CloudFileInfo.cpp
  FileSourceProcessor.h FileSourceProcessor.cpp
  FileTokenRetry.h FileTokenRetry.cpp
  FileCloudRequests.h FileCloudRequests.cpp
  FileLeftovers.h FileLeftovers.cpp
  FileRunningTask.h FileRunningTask.cpp
  FileSlideSnapshots.h FileSlideSnapshots.cpp
  FileCards.h FileCards.cpp
  AVSettingWindow.h AVSettingWindow.cpp)
