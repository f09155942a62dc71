# The view control, selection, menus, the text editor, export, pages, cursors and the host's line,
# insert and media roads.
ocuvi_folder_sources(BOARD_SOURCES
  BoardContentStats.h BoardContentStats.cpp
  BoardFontFamilies.h BoardFontFamilies.cpp
  BoardTextFont.h BoardTextFont.cpp
  VyoViewControl.h VyoViewControl.cpp
  SelectionPinch.h SelectionPinch.cpp
  ViewMenuParts.h ViewMenuParts.cpp
  ViewMenuRules.h ViewMenuRules.cpp
  ViewMenuActions.h ViewMenuActions.cpp
  VyoViewMenu.h VyoViewMenu.cpp
  GraphicsItemAlignMgr.h GraphicsItemAlignMgr.cpp
  VyoRubberBandItem.h VyoRubberBandItem.cpp
  VyoSelectedDataView.h VyoSelectedDataView.cpp
  VyoViewAnchor.h VyoViewAnchor.cpp
  VyoViewContourLineView.h VyoViewContourLineView.cpp
  VyoViewRotateView.h VyoViewRotateView.cpp
  VyoHackamoreRubberBandItem.h VyoHackamoreRubberBandItem.cpp
  VyoTextEdit.h VyoTextEdit.cpp
  VyoFontSizeSelector.h VyoFontSizeSelector.cpp
  VyoFontItem.h VyoFontItem.cpp
  MenuBarGeometry.h MenuBarGeometry.cpp
  VyoViewMenuText.h VyoViewMenuText.cpp
  BoardExport.h BoardExport.cpp
  TurnPageHandler.h TurnPageHandler.cpp
  BoardLiveLayer.h BoardLiveLayer.cpp
  BoardRealTimePicture.h BoardRealTimePicture.cpp
  BoardCursors.h BoardCursors.cpp
  TwoFingerBoxSelect.h TwoFingerBoxSelect.cpp
  BoardSkin.h BoardSkin.cpp
  HiddenSelection.h HiddenSelection.cpp
  BoardToolRecord.h BoardToolRecord.cpp
  BoardTestCommand.h BoardTestCommand.cpp
  BoardRemoteData.h BoardRemoteData.cpp
  BoardHostLine.h BoardHostLine.cpp
  BoardHostInserts.h BoardHostInserts.cpp
  BoardHostMedia.h BoardHostMedia.cpp
  GesturePrepareAnswer.h GesturePrepareAnswer.cpp
  BoardPointerRoute.h BoardPointerRoute.cpp
  BoardZoom.h BoardZoom.cpp
  BoardPageTurns.h BoardPageTurns.cpp
  BoardProgressBar.h BoardProgressBar.cpp
  EraserGestureProxy.h EraserGestureProxy.cpp
  CursorLabel.h CursorLabel.cpp
  UtilsDrawCursorMngr.h UtilsDrawCursorMngr.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/itemView/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/utils/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/viewcontrol/sources.cmake)
