# The destination chooser: the team's space folders as a tree.
studiodesk_sources(
  SpaceTreeComboBox.h SpaceTreeComboBox.cpp
  SpaceTreeWidget.h SpaceTreeWidget.cpp
  SpaceTreeView.h SpaceTreeView.cpp
  SpaceTreeItemWidget.h SpaceTreeItemWidget.cpp
  SpaceLogoCache.h SpaceLogoCache.cpp)
