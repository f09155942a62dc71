# Teams: the user's teams and the team list.
studiodesk_sources(
  TeamInfo.h TeamManager.h TeamManager.cpp
  TeamInfoWidget.h TeamInfoWidget.cpp
  TeamListWidget.h TeamListWidget.cpp
  ThumbButton.h ThumbButton.cpp)
