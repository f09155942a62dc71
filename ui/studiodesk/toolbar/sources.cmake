# The main tool bar: record, microphone, volume and resolution buttons; the
# classic tool bar with its camera switch and icon buttons.
studiodesk_sources(
  MicrophoneInfo.h microphonePropertyManager.h microphonePropertyManager.cpp
  voiceProgressBar.h voiceProgressBar.cpp
  voiceDisplayBtn.h voiceDisplayBtn.cpp
  volumeAnimationButton.h volumeAnimationButton.cpp
  MicrophoneToolBtn.h MicrophoneToolBtn.cpp
  RecordBtnState.h NewRecordBtn.h NewRecordBtn.cpp
  NewToolbar.h NewToolbar.cpp
  ResolutionItemBtn.h ResolutionItemBtn.cpp
  NewResolutionSelectWidget.h NewResolutionSelectWidget.cpp
  NewVoiceSettingWidget.h NewVoiceSettingWidget.cpp
  showIconButton.h showIconButton.cpp
  CameraToolBtn.h CameraToolBtn.cpp
  CToolBar.h CToolBar.cpp
  MicVolumeRules.h voiceSettingWidget.h voiceSettingWidget.cpp)
