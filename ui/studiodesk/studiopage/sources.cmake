# The studio page's roads: recording, live push, automatic recording, the hub's requests,
# upkeep, the settings dialog and windows, exit, the newcomer's guide, the source strip and the channel usher.
studiodesk_sources(
  ExitFlow.h ExitFlow.cpp
  ExitPrompt.h ExitPrompt.cpp
  SessionUpkeep.h SessionUpkeep.cpp
  StudioPageTracker.h StudioPageTracker.cpp
  StudioHotkeys.h StudioHotkeys.cpp
  StudioPageLayout.h StudioPageLayout.cpp
  StudioZoomView.h StudioZoomView.cpp
  StudioLeave.h StudioLeave.cpp
  StudioRestartPlan.h StudioRestartPlan.cpp
  StudioPopups.h StudioPopups.cpp
  PageHubHandlers.h PageHubHandlers.cpp
  RecordStartToken.h RecordStartToken.cpp
  RecordStartSound.h RecordStartSound.cpp
  RecordOutputSize.h RecordOutputSize.cpp
  RecordingFiles.h RecordingFiles.cpp
  RecordTimerStatus.h RecordTimerStatus.cpp
  RecordNotices.h RecordNotices.cpp
  RecordSession.h RecordSession.cpp
  CurrentSceneAutoRecordRunGuard.h CurrentSceneAutoRecordRunGuard.cpp
  AutoRecordSession.h AutoRecordSession.cpp
  LiveSession.h LiveSession.cpp LiveDialogFlow.h LiveDialogFlow.cpp
  SourceStripHolder.h SourceStripHolder.cpp
  NoviceGuide.h NoviceGuide.cpp
  DebugLogReport.h DebugLogReport.cpp
  ChannelUsherHost.h ChannelUsherHost.cpp
  MediaLibPickerHost.h MediaLibPickerHost.cpp
  SettingsWindowHost.h SettingsWindowHost.cpp
  StudioSettingsDialogs.h StudioSettingsDialogs.cpp
  StudioBoardBinding.h StudioBoardBinding.cpp)
