# The channel item's helpers.
studiodesk_sources(
  ChannelItemHitArea.h
  ChannelItemState.h ChannelItemState.cpp
  ChannelItemGeometry.h ChannelItemGeometry.cpp
  ChannelItemHover.h ChannelItemHover.cpp
  ChannelFilterGateway.h ChannelFilterGateway.cpp
  ChannelImageParams.h ChannelImageParams.cpp
  ChannelCameraLook.h ChannelCameraLook.cpp
  ChannelPictureLook.h ChannelPictureLook.cpp
  ChannelSourceSlot.h ChannelSourceSlot.cpp
  ChannelSourceSwitch.h ChannelSourceSwitch.cpp
  ChannelSourceActivation.h ChannelSourceActivation.cpp
  ChannelThumbnailFeed.h ChannelThumbnailFeed.cpp
  ChannelInItemControls.h ChannelInItemControls.cpp
  ChannelAirplayClip.h ChannelAirplayClip.cpp
  ChannelMediaPlayback.h ChannelMediaPlayback.cpp
  ChannelAutoRecordState.h ChannelAutoRecordState.cpp
  ChannelAutoRecordFace.h ChannelAutoRecordFace.cpp
  ChannelControlPictures.h ChannelControlPictures.cpp
  CurrentSceneAutoRecordFlag.h
  CurrentSceneAutoRecordFlag.cpp
  DocumentPaging.h DocumentPaging.cpp
  ChannelDocumentView.h ChannelDocumentView.cpp
  ChannelViewRects.h ChannelViewRects.cpp
  ChannelItemDrag.h ChannelItemDrag.cpp
  ChannelItemFrame.h ChannelItemFrame.cpp
  ChannelItemPainter.h ChannelItemPainter.cpp
  ChannelToolBarClick.h ChannelToolBarClick.cpp
  ChannelToolBarActions.h ChannelToolBarActions.cpp
  ChannelCameraDevice.h ChannelCameraDevice.cpp
  ChannelShareWatch.h ChannelShareWatch.cpp
  ChannelHubLink.h ChannelHubLink.cpp
  ChannelMediaControls.h ChannelMediaControls.cpp
  ChannelIds.h
  ChannelMediaFace.h ChannelMediaFace.cpp
  ChannelPageTurn.h ChannelPageTurn.cpp
  vyoGraphicsRectItemPrivate.h vyoGraphicsRectItemPrivate.cpp)
