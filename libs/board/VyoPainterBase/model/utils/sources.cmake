# Geometry (the resize of point items among it), stroke building, the board file's writer and records, pictures, downloads and the shape kit's
# link to its board (declared by the kit, shapekit/SKBoardLink.h).
ocuvi_folder_sources(BOARD_SOURCES
  SKBoardLink.cpp
  MouseMovePointSampler.h MouseMovePointSampler.cpp
  UBGeometryUtils.h UBGeometryUtils.cpp
  ItemPointsResize.h ItemPointsResize.cpp
  UtilsPressureLine.h UtilsPressureLine.cpp
  DistancePressureBuilder.h DistancePressureBuilder.cpp
  StrokeEraseWalk.h StrokeEraseWalk.cpp
  VYOEdbFileHeader.h VYOEdbFileHeader.cpp
  EdbRecordReads.h EdbRecordReads.cpp
  TransMatrix.h
  EdbWriter.h EdbWriter.cpp
  PaletteUtils.h PaletteUtils.cpp
  VyoRunnable.h VyoRunnable.cpp
  JsonUtils.h JsonUtils.cpp
  VyoNetworkAccessManager.h VyoNetworkAccessManager.cpp
  VyoAssistFileDownloader.h VyoAssistFileDownloader.cpp
  PictureCoding.h PictureCoding.cpp
  PixHelperBase.h PixHelperBase.cpp
  VyoPixmapHelper.h VyoPixmapHelper.cpp
  UtilsPix2CosPool.h UtilsPix2CosPool.cpp
  UtilsPixmapMngr.h UtilsPixmapMngr.cpp
  StrokeTipBuilders.h StrokeTipBuilders.cpp
  SmoothingSettings.h SmoothingSettings.cpp
  ICurveGenerator.h
  StrokeCurveGenerator.h StrokeCurveGenerator.cpp
  BezierCurveMPGenerator.h BezierCurveMPGenerator.cpp
  LineCurveMPGenerator.h LineCurveMPGenerator.cpp)
