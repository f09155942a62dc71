# Recording and the clip page's parts: the recording controller, frame queues, the
# timeline, the clip page's helpers.
studiodesk_sources(
  recordVideoManager.h recordVideoManager.cpp
  VideoOperationWidget.h VideoOperationWidget.cpp
  CursorCapture.h CursorCapture.cpp
  RecordFrameQueue.h RecordFrameQueue.cpp
  popImageToPlayerAVRecorderThread.h popImageToPlayerAVRecorderThread.cpp
  RecordFrameSource.h
  OpenglRecordFrameSource.h OpenglRecordFrameSource.cpp
  RecordingFolderGuard.h RecordingFolderGuard.cpp
  RecordPieceProbe.h RecordPieceProbe.cpp
  RecordThumbnail.h RecordThumbnail.cpp
  RecordErrorTexts.h RecordErrorTexts.cpp RecordEngineChoice.h RecordEngineChoice.cpp
  RecorderCloseWait.h
  RecorderStarts.h RecorderStarts.cpp
  recordTimerRefreshWork.h recordTimerRefreshWork.cpp
  remainingTimePromptWidget.h remainingTimePromptWidget.cpp
  RecordModePopup.h RecordModePopup.cpp
  VolumeSetPopDlg.h VolumeSetPopDlg.cpp
  maskWidget.h maskWidget.cpp CountdownFrames.h CountdownFrames.cpp
  SegmentData.h
  VideoEditingGraphicsScene.h VideoEditingGraphicsScene.cpp
  VideoSegmentItem.h VideoSegmentItem.cpp
  ClipHistory.h ClipHistory.cpp
  WavePictureCache.h WavePictureCache.cpp
  VideoClipBar.h VideoClipBar.cpp
  ClipPieces.h ClipPieces.cpp
  ClipPointerDrag.h ClipPointerDrag.cpp
  ClipPieceQueue.h ClipPieceQueue.cpp
  ClipStripLayout.h ClipStripLayout.cpp
  ClipKeyRouter.h ClipKeyRouter.cpp
  RecordVideoView.h RecordVideoView.cpp
  ClipPreviewFit.h ClipPreviewFit.cpp
  ClipPageLayout.h ClipPageLayout.cpp
  ClipPageExit.h ClipPageExit.cpp
  ClipPageTracker.h ClipPageTracker.cpp
  ClipFinishPlan.h ClipFinishPlan.cpp
  ClipFinisher.h ClipFinisher.cpp
  ClipCoverGrabber.h ClipCoverGrabber.cpp
  ClipVolumeControl.h ClipVolumeControl.cpp
  TitleBarRecordingWid.h TitleBarRecordingWid.cpp
  BlockBtn.h BlockBtn.cpp MultiChunkSider.h MultiChunkSider.cpp
  RecorderPreviewDlg.h RecorderPreviewDlg.cpp
  VideoEditingBarWidget.h VideoEditingBarWidget.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/recorder/sources.cmake)
