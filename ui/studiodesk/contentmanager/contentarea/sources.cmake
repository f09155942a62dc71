# The content area's parts: its column of source tiles and the pickers its files come from.
studiodesk_sources(
  ContentTileColumn.h ContentTileColumn.cpp
  ContentFilePickers.h ContentFilePickers.cpp)
