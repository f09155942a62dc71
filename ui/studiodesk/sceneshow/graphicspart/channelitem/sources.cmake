# The channel item's helpers.
studiodesk_sources(
  ChannelItemHitArea.h
  ChannelItemGeometry.h ChannelItemGeometry.cpp
  ChannelItemHover.h ChannelItemHover.cpp
  ChannelFilterGateway.h ChannelFilterGateway.cpp
  ChannelImageParams.h ChannelImageParams.cpp
  ChannelCameraLook.h ChannelCameraLook.cpp
  ChannelSourceSlot.h ChannelSourceSlot.cpp
  ChannelTransition.h ChannelTransition.cpp
  ChannelSourceActivation.h ChannelSourceActivation.cpp
  ChannelThumbnailFeed.h ChannelThumbnailFeed.cpp
  ChannelInItemControls.h ChannelInItemControls.cpp
  ChannelAirplayClip.h ChannelAirplayClip.cpp
  ChannelMediaPlayback.h ChannelMediaPlayback.cpp
  ChannelAutoRecordState.h ChannelAutoRecordState.cpp
  ChannelControlPictures.h ChannelControlPictures.cpp
  CurrentSceneAutoRecordFlag.h
  CurrentSceneAutoRecordFlag.cpp
  DocumentPaging.h DocumentPaging.cpp
  ChannelDocumentView.h ChannelDocumentView.cpp
  ChannelViewRects.h ChannelViewRects.cpp
  ChannelItemPointer.h ChannelItemPointer.cpp
  ChannelItemPainter.h ChannelItemPainter.cpp
  ChannelToolBarClick.h ChannelToolBarClick.cpp
  ChannelSourceEvents.h ChannelSourceEvents.cpp
  ChannelMediaControls.h ChannelMediaControls.cpp
  ChannelIds.h
  ChannelMediaFace.h ChannelMediaFace.cpp
  ChannelPageTurn.h ChannelPageTurn.cpp)
