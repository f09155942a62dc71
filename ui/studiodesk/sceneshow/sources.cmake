# The scene show: the scene windows, switching and its animation, the drawing layer.
studiodesk_sources(
  SceneSwitchEngine.h SceneSwitchEngine.cpp sceneAnimationWorker.h sceneAnimationWorker.cpp
  CSceneSwitchAnimationPage.h CSceneSwitchAnimationPage.cpp
  SceneChannelRestorer.h SceneChannelRestorer.cpp
  CSceneShowItemWidget.h CSceneShowItemWidget.cpp
  SceneDrawingLayer.h SceneDrawingLayer.cpp
  SceneStickerKeeper.h SceneStickerKeeper.cpp
  CSceneShowWidget.h CSceneShowWidget.cpp
  ViewPatternWidget.h ViewPatternWidget.cpp
  CSceneShowLayoutWidget.h CSceneShowLayoutWidget.cpp
  SceneChannelSettingsRouting.h SceneChannelSettingsRouting.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/virtualcam/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/graphicspart/sources.cmake)
