# The data of each kind of board item.
ocuvi_folder_sources(BOARD_SOURCES
  ContourPoint.h
  ContourPointPair.h
  BoardItemView.h
  BoardOutlineView.h
  BoardPathView.h
  BoardStrokeView.h
  BoardItemViewMaker.h BoardItemViewMaker.cpp
  ItemViewBaseObj.h ItemViewBaseObj.cpp
  BaseItemData.h BaseItemData.cpp
  ItemDataLine.h ItemDataLine.cpp
  ItemDataChalk.h ItemDataChalk.cpp
  ItemDataEllipse.h ItemDataEllipse.cpp
  ItemDataCircle.h ItemDataCircle.cpp
  ItemDataExtremePage.h ItemDataExtremePage.cpp
  ItemDataTwoPointShape.h ItemDataTwoPointShape.cpp
  ItemDataRectangle.h ItemDataRectangle.cpp
  ItemDataTriangle.h ItemDataTriangle.cpp
  ItemDataMarkpen.h ItemDataMarkpen.cpp
  ItemDataTaskGood.h ItemDataTaskGood.cpp
  ItemDataMedia.h ItemDataMedia.cpp
  ItemDataVideo.h ItemDataVideo.cpp
  ItemDataSimpleLine.h ItemDataSimpleLine.cpp
  ItemDataShapeGroup.h ItemDataShapeGroup.cpp
  ItemDataTraceline.h ItemDataTraceline.cpp
  ItemDataDistancePressureLine.h ItemDataDistancePressureLine.cpp
  ItemDataPressureLine.h ItemDataPressureLine.cpp
  ItemDataPolyline.h ItemDataPolyline.cpp
  ItemDataCircleArc.h ItemDataCircleArc.cpp
  ItemDataAudio.h ItemDataAudio.cpp
  ItemDataSkin.h ItemDataSkin.cpp
  ItemDataText.h ItemDataText.cpp
  ItemDataPixmap.h ItemDataPixmap.cpp
  ItemDataPixmapStamp.h ItemDataPixmapStamp.cpp
  ItemDataPixmapHomeworkRight.h
  ItemDataPixmapHomeworkWrong.h
  ItemDataPixmapInternalCode.h ItemDataPixmapInternalCode.cpp)
