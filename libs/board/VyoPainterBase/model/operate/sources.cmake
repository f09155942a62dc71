# The input records of the board's operations (the operations are the controller's).
ocuvi_folder_sources(BOARD_SOURCES
  OperateParams.h
  OperateDataBase.h OperateDataBase.cpp
  OperateDataDraw.h OperateDataDraw.cpp
  OperateDataContorLine.h OperateDataContorLine.cpp
  OperateDataOpenEdb.h OperateDataOpenEdb.cpp
  OperateDataChangePage.h OperateDataChangePage.cpp
  OperateDataBatchData.h OperateDataBatchData.cpp
  OperateDataChangeColor.h OperateDataChangeColor.cpp
  OperateDataDeleted.h OperateDataDeleted.cpp
  OperateDataCopy.h OperateDataCopy.cpp
  OperateDataRotate.h OperateDataRotate.cpp
  OperateDataInsertImage.h OperateDataInsertImage.cpp
  OperateDataInsertText.h OperateDataInsertText.cpp
  OperateDataDrawAV.h OperateDataDrawAV.cpp
  OperateDataShapeRecognizer.h OperateDataShapeRecognizer.cpp
  ScaleGestureFields.h ScaleGestureFields.cpp
  OperateDataRecoDragScal.h OperateDataRecoDragScal.cpp
  OperateDataTwoHandleScal.h OperateDataTwoHandleScal.cpp
  OperateDataDrawArc.h OperateDataDrawArc.cpp
  OperateDataChangeFillColor.h OperateDataChangeFillColor.cpp
  OperateDataChangeLineWidth.h OperateDataChangeLineWidth.cpp
  OperateDataChangeLineStyle.h OperateDataChangeLineStyle.cpp
  OperateDataChangeZValue.h OperateDataChangeZValue.cpp
  OperateDataChangeLockOrLockSize.h OperateDataChangeLockOrLockSize.cpp
  OperateDataChangeSize.h OperateDataChangeSize.cpp
  OperateDataChangeText.h OperateDataChangeText.cpp
  OperateDataMove.h OperateDataMove.cpp
  OperateDataEraser.h OperateDataEraser.cpp
  OperateDataInsertPixmap.h OperateDataInsertPixmap.cpp)
