# The content area's parts: its column of source tiles.
studiodesk_sources(
  ContentTileColumn.h ContentTileColumn.cpp)
