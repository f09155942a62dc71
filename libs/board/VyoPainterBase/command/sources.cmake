# Serialisable board commands with their undo and redo twins.
ocuvi_folder_sources(BOARD_SOURCES
  ItemRecords.h
  CommandBase.h CommandBase.cpp
  CommandBaseFactory.cpp
  CommandDraw.h CommandDraw.cpp
  CommandBatchData.h CommandBatchData.cpp
  CommandPackage.h CommandPackage.cpp
  CommandPackageRedoUndo.h CommandPackageRedoUndo.cpp
  CommandReplaceItem.h CommandReplaceItem.cpp
  CommandClearAll.h CommandClearAll.cpp
  CommandCompleteMfp.h CommandCompleteMfp.cpp
  CommandEnterClassRoomComplete.h CommandEnterClassRoomComplete.cpp
  CommandFileInfo.h CommandFileInfo.cpp
  CommandChangePage.h CommandChangePage.cpp
  CommandEraser.h CommandEraser.cpp
  CommandDelete.h CommandDelete.cpp
  CommandSeek.h CommandSeek.cpp
  CommandSkinImage.h CommandSkinImage.cpp
  CommandColorBase.h CommandColorBase.cpp
  CommandChangeColor.h CommandChangeColor.cpp
  CommandChangeColorRedoUndo.h CommandChangeColorRedoUndo.cpp
  CommandChangeFillColor.h CommandChangeFillColor.cpp
  CommandChangeFillColorRedoUndo.h CommandChangeFillColorRedoUndo.cpp
  CommandChangeWidth.h CommandChangeWidth.cpp
  CommandChangeWidthRedoUndo.h CommandChangeWidthRedoUndo.cpp
  CommandChangeText.h CommandChangeText.cpp
  CommandChangeTextRedoUndo.h CommandChangeTextRedoUndo.cpp
  CommandChangeZValue.h CommandChangeZValue.cpp
  CommandChangeZValueRedoUndo.h CommandChangeZValueRedoUndo.cpp
  CommandChangeLockOrUnlock.h CommandChangeLockOrUnlock.cpp
  CommandChangeSize.h CommandChangeSize.cpp
  CommandChangeSizeRedoUndo.h CommandChangeSizeRedoUndo.cpp
  CommandChangeRotate.h CommandChangeRotate.cpp
  CommandChangeRotateRedoUndo.h CommandChangeRotateRedoUndo.cpp
  CommandMove.h CommandMove.cpp
  CommandMoveRedoUndo.h CommandMoveRedoUndo.cpp
  ShapeInfoParam.h ShapeInfoParam.cpp
  CommandShapeInfo.h CommandShapeInfo.cpp
  CommandShapePackage.h CommandShapePackage.cpp
  CommandShapePackageRedoUndo.h CommandShapePackageRedoUndo.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/boardfile/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/draw/sources.cmake)
