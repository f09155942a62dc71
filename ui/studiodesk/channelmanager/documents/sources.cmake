# PDF pages as pictures and PDF user units.
studiodesk_sources(
  PdfPagePictures.h PdfPagePictures.cpp
  PdfUserUnits.h PdfUserUnits.cpp)
