# The board file read into the commands that re-create its items: the version-50 decoder, the older
# bodies and the command builder they share.
ocuvi_folder_sources(BOARD_SOURCES
  EdbCommandBuilder.h EdbCommandBuilder.cpp
  EdbOlderBodies.h EdbOlderBodies.cpp
  EdbSampleLoop.h
  VYOEDBDecodeHelp.h VYOEDBDecodeHelp.cpp)
