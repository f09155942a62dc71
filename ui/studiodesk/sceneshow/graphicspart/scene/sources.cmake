# The canvas's private state and its channel items' making and removal.
studiodesk_sources(
  VyoGraphicsScenePrivate.h VyoGraphicsScenePrivate.cpp)
