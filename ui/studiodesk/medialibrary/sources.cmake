# The online media library: its catalogue, downloads, recent list and picker window; the cloud-drive
# picker with its reading of the service's file answers.
studiodesk_sources(
  MediaLibTypes.h
  MediaLibCache.h MediaLibCache.cpp
  MediaLibRecentList.h MediaLibRecentList.cpp
  DownloadMediaLibItem.h DownloadMediaLibItem.cpp
  MediaLibManager.h MediaLibManager.cpp
  MediaLibFileSelectWid.h MediaLibFileSelectWid.cpp
  CloudFileInfoParser.h CloudFileInfoParser.cpp
  MyCloudDiskWindow.h MyCloudDiskWindow.cpp)
