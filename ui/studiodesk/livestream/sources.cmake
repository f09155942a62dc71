# Live streaming: the channel list and forms, platforms, authorisation, the LIVE badge,
# the stream service list of the stream settings.
studiodesk_sources(
  LiveEnterBtn.h LiveEnterBtn.cpp
  NewLiveEnterBtn.h NewLiveEnterBtn.cpp
  LiveChannelInfo.h LiveChannelInfo.cpp
  LiveWebRequest.h LiveWebRequest.cpp
  LiveWidgetLook.h LiveWidgetLook.cpp
  LiveManager.h LiveManager.cpp
  LiveChannelThumbButton.h LiveChannelThumbButton.cpp
  LiveChannelItemWidget.h LiveChannelItemWidget.cpp
  ReAuthorizationTipWidget.h ReAuthorizationTipWidget.cpp
  LiveConfigInputWidget.h LiveConfigInputWidget.cpp
  LiveConfigWidget.h LiveConfigWidget.cpp
  DeleteLiveChannelConfirmDialog.h DeleteLiveChannelConfirmDialog.cpp
  LiveAuthEditWidget.h LiveAuthEditWidget.cpp
  LiveChannelListWidget.h LiveChannelListWidget.cpp
  OverlayScrollBar.h OverlayScrollBar.cpp
  LiveStreamingTipWid.h LiveStreamingTipWid.cpp
  LiveStreamUsherWidget.h LiveStreamUsherWidget.cpp
  LivePlatformWidget.h LivePlatformWidget.cpp
  SelectLivePlatWidget.h SelectLivePlatWidget.cpp
  LiveAuthorizeWidget.h LiveAuthorizeWidget.cpp
  LiveEmbeddedBtn.h LiveEmbeddedBtn.cpp
  CustomComboxItemForLive.h CustomComboxItemForLive.cpp
  LiveSetComboxPopupWidget.h LiveSetComboxPopupWidget.cpp
  CustomLiveSetCombox.h CustomLiveSetCombox.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/livesetwidget/sources.cmake)
