# The automatic recording controller's parts: what a run knows of its media.
studiodesk_sources(
  CurrentSceneRunMedia.h CurrentSceneRunMedia.cpp)
