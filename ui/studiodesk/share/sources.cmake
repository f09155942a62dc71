# Shares: shared windows and their watcher, IP cameras, phone mirroring, the share window.
studiodesk_sources(
  shareAppHWndManager.h shareAppHWndManager.cpp
  WebCamInfo.h WebCamSourceManager.h WebCamSourceManager.cpp
  shareDesktopOrAppWidget.h shareDesktopOrAppWidget.cpp
  MirrorCastingSession.h MirrorCastingSession.cpp MirrorPageParts.h MirrorPageParts.cpp
  AirPlaySetWidget.h AirPlaySetWidget.cpp
  workTimerForGetShareInfo.h workTimerForGetShareInfo.cpp
  shareSourceDataManager.h shareSourceDataManager.cpp
  WebCamInputWidget.h WebCamInputWidget.cpp AddWebcamWidget.h AddWebcamWidget.cpp
  WebCamListWidget.h WebCamListWidget.cpp
  WebCamSecrets.h WebCamSecrets.cpp
  workForCheckNetwork.h workForCheckNetwork.cpp)
