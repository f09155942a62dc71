# The upgrade of older board files.
ocuvi_folder_sources(BOARD_SOURCES
  EdbLegacyGeometry.h EdbLegacyGeometry.cpp
  EdbV15ItemHead.h EdbV15ItemHead.cpp
  EdbV15TextData.h EdbV15TextData.cpp
  EdbV15PictureData.h EdbV15PictureData.cpp
  EdbV15Converter.h EdbV15Converter.cpp
  VyoShape.h VyoShape.cpp
  VyoTraceline.h VyoTraceline.cpp
  VyoText.h VyoText.cpp
  VyoPixmap.h VyoPixmap.cpp
  EdbV13Converter.h EdbV13Converter.cpp
  EdbConverter.h EdbConverter.cpp)
