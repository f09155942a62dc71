# Value types: Bézier settings and segments, pressure samples, byte blocks, ids and the older file
# records.
ocuvi_folder_sources(BOARD_SOURCES
  VYOBezierConfig.h VYOBezierConfig.cpp
  BezierStrokeParam.h BezierStrokeParam.cpp
  BezierSegment.h BezierSegment.cpp
  PressureSamplePoint.h
  ByteBlock.h ByteBlock.cpp
  BoardUuid.h BoardUuid.cpp
  EdbVersionHeader.h EdbVersionHeader.cpp
  Point3D.h Point3D.cpp
  LegacyTextRecord.h LegacyTextRecord.cpp
  LegacyBlockRecord.h LegacyBlockRecord.cpp
  LegacyItemHead.h LegacyItemHead.cpp
  LegacyPictureRecord.h LegacyPictureRecord.cpp)
