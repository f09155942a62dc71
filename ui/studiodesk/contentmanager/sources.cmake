# The scene strip and the content areas: areas, tiles, adding sources, drags and pop-ups.
studiodesk_sources(
  SceneNavigateWidget.h SceneNavigateWidget.cpp
  SceneTabItem.h SceneTabItem.cpp
  SceneOperationWidget.h SceneOperationWidget.cpp
  ScenePatternWidget.h ScenePatternWidget.cpp
  SceneTemplateWidget.h SceneTemplateWidget.cpp
  AddSourceUsherWidget.h AddSourceUsherWidget.cpp
  AddContentItem.h AddContentItem.cpp
  FileFilterTable.h FileFilterTable.cpp
  LocalFileCheck.h LocalFileCheck.cpp
  FileSourceRecords.h FileSourceRecords.cpp
  AddContentSubMenus.h AddContentSubMenus.cpp
  AddContentWindowPlacement.h AddContentWindowPlacement.cpp
  ContentTransferCards.h ContentTransferCards.cpp
  ContentTransferRecords.h ContentTransferRecords.cpp
  LocalFilePick.h LocalFilePick.cpp
  ContentSourceSink.h
  ContentLiveSources.h ContentLiveSources.cpp
  ContentFileSources.h ContentFileSources.cpp
  ContentAreaTracking.h ContentAreaTracking.cpp
  ContentTileSelection.h ContentTileSelection.cpp
  ContentReorderDrag.h ContentReorderDrag.cpp
  ContentSourceDrag.h ContentSourceDrag.cpp
  ContentAreaPopups.h ContentAreaPopups.cpp
  ContentAreaOperations.h ContentAreaOperations.cpp
  ScenarioSourceSteps.h ScenarioSourceSteps.cpp
  ContentItemTagWidget.h ContentItemTagWidget.cpp
  ContentItemWidget.h ContentItemWidget.cpp
  ContentItemPictures.h ContentItemPictures.cpp
  ContentTagWidget.h ContentTagWidget.cpp
  ContentContainerWidget.h ContentContainerWidget.cpp
  ContentManagerWidget.h ContentManagerWidget.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/contentarea/sources.cmake)
