# The recording controller's parts: the microphone player it records from.
studiodesk_sources(
  RecorderMicrophone.h RecorderMicrophone.cpp)
