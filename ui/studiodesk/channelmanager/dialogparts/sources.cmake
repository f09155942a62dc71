# The parts the channel and source dialogs share: the older dialogs' title, rows
# and form, the channel setting fields and usage, the name editor, the channel
# limit tip and the media playback fields.
studiodesk_sources(
  OlderDialogTitle.h OlderDialogTitle.cpp
  OlderDialogRow.h OlderDialogRow.cpp
  OlderDialogForm.h OlderDialogForm.cpp
  ChannelSettingFields.h ChannelSettingFields.cpp
  ChannelSettingUsage.h ChannelSettingUsage.cpp
  ChannelNameEditor.h ChannelNameEditor.cpp
  ChannelLimitTip.h ChannelLimitTip.cpp
  MediaPlaybackFields.h MediaPlaybackFields.cpp)
