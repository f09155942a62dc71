# The canvas: the graphics scene, its tick and refresh workers, the channel item and its
# control items, the GL preview.
studiodesk_sources(
  RefreshPixmapWorker.h RefreshPixmapWorker.cpp
  grabImageWorker.h grabImageWorker.cpp
  ItemAssistWorker.h ItemAssistWorker.cpp
  manageAnimateThread.h manageAnimateThread.cpp
  vyoGraphicsRectItem.h vyoGraphicsRectItem.cpp
  ChannelSourceFactory.h ChannelSourceFactory.cpp
  SourcePointMapper.h SourcePointMapper.cpp
  VyoGraphicsScene.h VyoGraphicsScene.cpp
  CanvasRefreshThread.h CanvasRefreshThread.cpp
  CanvasMediaControl.h CanvasMediaControl.cpp
  CanvasItemRoster.h CanvasItemRoster.cpp
  CanvasPointerRouter.h CanvasPointerRouter.cpp
  CanvasGuideSnap.h CanvasGuideSnap.cpp
  vyoGraphicsBenchmarkLineItem.h vyoGraphicsBenchmarkLineItem.cpp
  CanvasChannelLook.h CanvasChannelLook.cpp
  CanvasItemLookup.h CanvasItemLookup.cpp
  CanvasItemLayout.h CanvasItemLayout.cpp
  CanvasTickSnapshot.h CanvasTickSnapshot.cpp
  vyoGraphicsSubtitleItem.h vyoGraphicsSubtitleItem.cpp
  CanvasWatermark.h CanvasWatermark.cpp
  CanvasStickers.h CanvasStickers.cpp vyoGraphicsStickerItem.h vyoGraphicsStickerItem.cpp
  vyoGraphicsStickerLayerItem.h vyoGraphicsStickerLayerItem.cpp graphicsStickersShowItem.h graphicsStickersShowItem.cpp
  SceneThumbnailCadence.h SceneThumbnailCadence.cpp
  CustomVolumeBarItem.h CustomVolumeBarItem.cpp
  CustomSpeedMenuItem.h CustomSpeedMenuItem.cpp
  CanvasTickState.h
  CanvasTickExchange.h CanvasTickExchange.cpp
  NewestPictureHandoff.h NewestPictureHandoff.cpp
  CanvasEngine.h CanvasEngine.cpp
  CanvasTickWorker.h CanvasTickWorker.cpp
  SourceCadenceWatch.h SourceCadenceWatch.cpp
  OpenglPixmapItem.h OpenglPixmapItem.cpp
  pixmapitem.h pixmapitem.cpp
  PointerItem.h PointerItem.cpp
  VyoOpenGLWidget.h VyoOpenGLWidget.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/channelitem/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/scene/sources.cmake)
