# The online media library: its catalogue, downloads, recent list and picker window.
studiodesk_sources(
  MediaLibTypes.h
  MediaLibCache.h MediaLibCache.cpp
  MediaLibRecentList.h MediaLibRecentList.cpp
  DownloadMediaLibItem.h DownloadMediaLibItem.cpp
  MediaLibManager.h MediaLibManager.cpp
  MediaLibFileSelectWid.h MediaLibFileSelectWid.cpp)
