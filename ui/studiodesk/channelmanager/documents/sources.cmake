# PDF pages as pictures, PDF user units and the cloud drive's file list.
studiodesk_sources(
  PdfPagePictures.h PdfPagePictures.cpp
  PdfUserUnits.h PdfUserUnits.cpp
  CloudFileInfoParser.h CloudFileInfoParser.cpp)
