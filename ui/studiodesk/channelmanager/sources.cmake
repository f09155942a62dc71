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
  DocContentWidget.h DocContentWidget.cpp
  SourceUsherWidget.h SourceUsherWidget.cpp
  ChannelSourceWidget.h ChannelSourceWidget.cpp
  ChannelContentWidget2.h ChannelContentWidget2.cpp
  StackedContentWidget.h StackedContentWidget.cpp
  SourceManagerWidget2.h SourceManagerWidget2.cpp
  SourceOperationWidget.h SourceOperationWidget.cpp
  DragWindow.h DragWindow.cpp
  ChannelItemWidget.h ChannelItemWidget.cpp ChannelItemWidget2.h ChannelItemWidget2.cpp
  ChannelManageWidget.h ChannelManageWidget.cpp ChannelSettingWidget.h ChannelSettingWidget.cpp
  ChannelManagerWidget.h ChannelManagerWidget.cpp DeleteChannelConfirmWindow.h DeleteChannelConfirmWindow.cpp
  ChannelSourceItemWidget.h ChannelSourceItemWidget.cpp
  FileSettingDialog.h FileSettingDialog.cpp
  OperateCameraSourceWindow.h OperateCameraSourceWindow.cpp
  DraggableListWidget.h DraggableListWidget.cpp DraggableListWidget2.h DraggableListWidget2.cpp
  DraggableListItemDelegate.h DraggableListItemDelegate.cpp
  CustomCursorManager.h CustomCursorManager.cpp CustomIconButton.h CustomIconButton.cpp
  SelectFileDialog.h SelectFileDialog.cpp
  CustomImageNodeItem.h CustomImageNodeItem.cpp
  CustomTextItem.h CustomTextItem.cpp
  desktopOrAppSourceItemWidget.h desktopOrAppSourceItemWidget.cpp
  TransitionNodeWidget.h TransitionNodeWidget.cpp
  SingleOperationWidget.h SingleOperationWidget.cpp
  ScrollBarTimer.h ScrollBarTimer.cpp
  SourceItem.h SourceItem.cpp
  TransitionState.h
  TransitionTagWidget.h TransitionTagWidget.cpp
  TransitionNodeItem.h TransitionNodeItem.cpp
  PdfConvertManager.h PdfConvertManager.cpp
  PptThumbTask.h PptThumbTask.cpp
  SourceOptionWidget2.h SourceOptionWidget2.cpp
  NewChannelUsherWidget.h NewChannelUsherWidget.cpp
  NewChannelSettingWidget.h NewChannelSettingWidget.cpp
  NewAVSettingWindow.h NewAVSettingWindow.cpp
  NewCameraSettingDialog.h NewCameraSettingDialog.cpp
  PropertySettingWidget.h PropertySettingWidget.cpp
  noNetworkQRWidget.h noNetworkQRWidget.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/customslideritem/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/strip/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/dragging/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/dialogparts/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/cameradialog/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/documents/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/pictures/sources.cmake)
