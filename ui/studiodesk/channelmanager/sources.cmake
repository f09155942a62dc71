# Channels and sources: source tiles and strips, pages, documents, transfer cards, the
# add-source guide, PDF and slide pictures, shared tiles; the draggable channel lists with
# their rows, the rotated resize cursors and the icon button.
studiodesk_sources(
  mirrorDataManager.h mirrorDataManager.cpp
  CustomSliderWithText.h CustomSliderWithText.cpp
  CustomSwitchButtonGroup.h CustomSwitchButtonGroup.cpp
  CustomImageNodeWidget.h CustomImageNodeWidget.cpp
  CustomOperationNodeWidget.h CustomOperationNodeWidget.cpp
  CustomBorderImageNodeWidget.h CustomBorderImageNodeWidget.cpp
  SourcePageItemWidget.h SourcePageItemWidget.cpp
  PageThumbWidget.h PageThumbWidget.cpp
  PageItem.h PageItem.cpp
  MyCloudDiskWindow.h MyCloudDiskWindow.cpp
  CloudFileInfoParser.h CloudFileInfoParser.cpp
  StripScrolling.h StripScrolling.cpp
  StripPopupPlacement.h StripPopupPlacement.cpp
  StripAddPopups.h StripAddPopups.cpp
  StripTileRow.h StripTileRow.cpp
  StripSelection.h StripSelection.cpp
  SourceNameEditor.h SourceNameEditor.cpp
  DocContentWidget.h DocContentWidget.cpp
  SourceUsherWidget.h SourceUsherWidget.cpp
  ChannelSourceWidget.h ChannelSourceWidget.cpp
  ChannelContentWidget2.h ChannelContentWidget2.cpp
  StackedContentWidget.h StackedContentWidget.cpp
  SourceManagerWidget2.h SourceManagerWidget2.cpp
  SourceOperationWidget.h SourceOperationWidget.cpp
  DragWindow.h DragWindow.cpp
  ChannelDragPayload.h ChannelDragPayload.cpp DragListState.h DragListState.cpp DragPreview.h DragPreview.cpp
  ListAutoScrollThread.h ListAutoScrollThread.cpp
  ChannelItemWidget.h ChannelItemWidget.cpp ChannelItemWidget2.h ChannelItemWidget2.cpp
  ChannelManageWidget.h ChannelManageWidget.cpp ChannelSettingWidget.h ChannelSettingWidget.cpp
  ChannelManagerWidget.h ChannelManagerWidget.cpp DeleteChannelConfirmWindow.h DeleteChannelConfirmWindow.cpp
  ChannelNameEditor.h ChannelNameEditor.cpp ChannelLimitTip.h ChannelLimitTip.cpp
  ChannelSourceItemWidget.h ChannelSourceItemWidget.cpp
  FileSettingDialog.h FileSettingDialog.cpp OlderDialogTitle.h OlderDialogTitle.cpp
  OlderDialogRow.h OlderDialogRow.cpp ChannelSettingUsage.h ChannelSettingUsage.cpp
  OlderDialogForm.h OlderDialogForm.cpp OperateCameraSourceWindow.h OperateCameraSourceWindow.cpp
  ChannelSettingFields.h ChannelSettingFields.cpp
  DraggableChannelList.h DraggableChannelList.cpp DraggableListWidget.h DraggableListWidget.cpp DraggableListWidget2.h DraggableListWidget2.cpp
  DraggableListItemDelegate.h DraggableListItemDelegate.cpp
  CustomCursorManager.h CustomCursorManager.cpp CustomIconButton.h CustomIconButton.cpp
  SelectFileDialog.h SelectFileDialog.cpp
  ThumbnailPreparation.h ThumbnailPreparation.cpp
  CustomImageNodeItem.h CustomImageNodeItem.cpp
  CustomTextItem.h CustomTextItem.cpp
  ThumbnailPlacement.h ThumbnailPlacement.cpp
  WindowPreviewWorker.h WindowPreviewWorker.cpp
  desktopOrAppSourceItemWidget.h desktopOrAppSourceItemWidget.cpp
  TransitionNodeWidget.h TransitionNodeWidget.cpp
  SingleOperationWidget.h SingleOperationWidget.cpp
  AddSourceSwitch.h AddSourceSwitch.cpp
  ScrollBarTimer.h ScrollBarTimer.cpp
  SourceItemPictures.h SourceItemPictures.cpp
  SourceItem.h SourceItem.cpp
  TransitionState.h
  TransitionTagWidget.h TransitionTagWidget.cpp
  TransitionNodeItem.h TransitionNodeItem.cpp
  PdfConvertManager.h PdfConvertManager.cpp
  PdfUserUnits.h PdfUserUnits.cpp
  PdfPagePictures.h PdfPagePictures.cpp
  PptThumbTask.h PptThumbTask.cpp
  SourceOptionWidget2.h SourceOptionWidget2.cpp
  NewChannelUsherWidget.h NewChannelUsherWidget.cpp
  NewChannelSettingWidget.h NewChannelSettingWidget.cpp
  NewAVSettingWindow.h NewAVSettingWindow.cpp MediaPlaybackFields.h MediaPlaybackFields.cpp
  CameraDialogSliderTable.h CameraDialogSliderTable.cpp
  CameraBackgroundTileSlots.h
  CameraDialogBackgroundTiles.h CameraDialogBackgroundTiles.cpp
  NewCameraSettingDialog.h NewCameraSettingDialog.cpp
  PropertyBackgroundTiles.h PropertyBackgroundTiles.cpp
  PropertySettingWidget.h PropertySettingWidget.cpp
  noNetworkQRWidget.h noNetworkQRWidget.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/customslideritem/sources.cmake)
