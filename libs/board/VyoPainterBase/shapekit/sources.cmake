# The shape kit: its data, geometry, shapes, the commands it writes and the functions it reaches its
# board by (the model defines them).
ocuvi_folder_sources(BOARD_SOURCES
  SKData.h SKData.cpp
  SKBoardLink.h
  SKPoint.h SKPoint.cpp
  SKGeometry.h SKGeometry.cpp
  SKShapeEngine.h SKShapeEngine.cpp
  SKDataWriter.h SKDataWriter.cpp
  SKDrawCommand.h SKDrawCommand.cpp
  SKShapeInfoCommand.h SKShapeInfoCommand.cpp
  SKShapePackageCommand.h SKShapePackageCommand.cpp
  SKBaseShape.h SKBaseShape.cpp
  SKShapeCircular.h SKShapeCircular.cpp
  SKShapeTriangle.h SKShapeTriangle.cpp
  SKMatrix3.h SKMatrix3.cpp
  SKQuadFrame.h SKQuadFrame.cpp
  SKQuadCornerRules.h SKQuadCornerRules.cpp
  SKShapeQuardangle.h SKShapeQuardangle.cpp
  SKShapeLine.h SKShapeLine.cpp
  SKShapePartialCircle.h SKShapePartialCircle.cpp
  SKShapeEllipse.h SKShapeEllipse.cpp)
