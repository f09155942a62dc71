# The view of each kind of board item.
ocuvi_folder_sources(BOARD_SOURCES
  ItemViewBase.h ItemViewBase.cpp
  ItemViewMakers.cpp
  ItemViewObject.h ItemViewObject.cpp
  ItemViewShape.h ItemViewShape.cpp
  ItemViewChalk.h ItemViewChalk.cpp
  ItemViewMarkpen.h ItemViewMarkpen.cpp
  ItemViewPressureLine.h ItemViewPressureLine.cpp
  ItemViewDistancePressureLine.h ItemViewDistancePressureLine.cpp
  ItemViewCircleArc.h ItemViewCircleArc.cpp
  ItemViewEllipse.h ItemViewEllipse.cpp
  ItemViewPolyline.h ItemViewPolyline.cpp
  ItemViewRectangle.h ItemViewRectangle.cpp
  ItemViewTriangle.h ItemViewTriangle.cpp
  ItemViewTaskGood.h ItemViewTaskGood.cpp
  ItemViewVideo.h ItemViewVideo.cpp
  ItemViewSimpleLine.h ItemViewSimpleLine.cpp
  ItemViewTraceline.h ItemViewTraceline.cpp
  ItemViewAudio.h ItemViewAudio.cpp
  ItemViewEraser.h ItemViewEraser.cpp
  ItemViewSkin.h ItemViewSkin.cpp
  ItemViewText.h ItemViewText.cpp
  ItemViewPixmap.h ItemViewPixmap.cpp
  ItemViewPixmapCode.h ItemViewPixmapCode.cpp
  ItemViewExtremePage.h ItemViewExtremePage.cpp)
