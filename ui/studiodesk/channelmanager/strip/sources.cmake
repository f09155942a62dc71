# The source strip's parts: its view, its tile row, selection, scrolling, the add pop-ups and
# their placement, the source name editor and the one add-source switch.
studiodesk_sources(
  StripScrolling.h StripScrolling.cpp
  StripViewport.h StripViewport.cpp
  StripPopupPlacement.h StripPopupPlacement.cpp
  StripAddPopups.h StripAddPopups.cpp
  StripTileRow.h StripTileRow.cpp
  StripSelection.h StripSelection.cpp
  SourceNameEditor.h SourceNameEditor.cpp
  AddSourceSwitch.h AddSourceSwitch.cpp)
