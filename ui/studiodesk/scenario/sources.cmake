# The scenario store's helpers: the file's JSON codec and writer, identifiers, defaults,
# scene patterns, thumbnails and the files still uploading or converting.
studiodesk_sources(
  SceneThumbMaker.h SceneThumbMaker.cpp
  DefaultSceneContent.h DefaultSceneContent.cpp
  PendingFileResults.h PendingFileResults.cpp
  ScenarioIds.h ScenarioIds.cpp JsonFields.h JsonFields.cpp JsonTextWriter.h JsonTextWriter.cpp
  ScenarioJsonCodec.h ScenarioJsonCodec.cpp
  ScenarioFileWriter.h ScenarioFileWriter.cpp
  ScenarioDefaults.h ScenarioDefaults.cpp ScenePatternBuilder.h ScenePatternBuilder.cpp
  ScenarioGeometry.h ScenarioGeometry.cpp
  ScenarioLookup.h ScenarioLookup.cpp
  ScenarioSourceEdits.h ScenarioSourceEdits.cpp
  ScenarioChannelEdits.h ScenarioChannelEdits.cpp
  ScenarioInfoJson.h ScenarioInfoJson.cpp ScenarioInfoFiles.h ScenarioInfoFiles.cpp)
