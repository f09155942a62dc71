# Storyboards and automatic recording: store, compiler, coordinator, narration, speech,
# captions, the editor window and its pickers.
studiodesk_sources(
  CurrentSceneAutoRecordTraceContext.h
  CurrentSceneAutoRecordTrace.h CurrentSceneAutoRecordTrace.cpp
  AutoRecordWindowChrome.h AutoRecordWindowChrome.cpp
  CurrentSceneNarrationDraft.h CurrentSceneSourceOption.h
  CurrentSceneStoryboardChannel.h CurrentSceneStoryboardChannelState.h
  CurrentSceneStoryboardDocument.h CurrentSceneStoryboardDurationMode.h
  CurrentSceneStoryboardRow.h CurrentSceneStoryboardSnapshot.h
  CurrentSceneRuntimeNarration.h CurrentSceneRuntimeScript.h
  CurrentSceneRuntimeSegment.h CurrentSceneStoryboardScript.h
  CurrentSceneStoryboardScriptEntry.h CurrentSceneStoryboardStoreResult.h
  CurrentSceneSubtitleCue.h CurrentSceneSubtitleMode.h CurrentSceneSubtitleUnit.h
  CurrentSceneStoryboardJson.h CurrentSceneStoryboardJson.cpp
  CurrentSceneStoryboardStore.h CurrentSceneStoryboardStore.cpp
  CurrentSceneStoryboardDraftLoadResult.h CurrentSceneStoryboardDraftSaveResult.h
  CurrentSceneStoryboardScriptLoadResult.h CurrentSceneStoryboardScriptSaveResult.h
  CurrentSceneSubtitleWord.h
  CurrentSceneStoryboardMetaTypes.h CurrentSceneStoryboardMetaTypes.cpp
  CurrentNarrationAssetRecord.h CurrentNarrationAssetCleanupResult.h
  CurrentNarrationAssetStoreResult.h CurrentNarrationAssetRecoveryResult.h
  CurrentNarrationGenerationParameters.h
  CurrentNarrationAssetFiles.h CurrentNarrationAssetFiles.cpp
  CurrentNarrationAssetStore.h CurrentNarrationAssetStore.cpp
  CurrentNarrationAssetWorker.h CurrentNarrationAssetWorker.cpp
  CurrentNarrationPlaybackOwner.h RetiredBackPlayer.h RetiredBackPlayer.cpp
  CurrentNarrationPlayer.h CurrentNarrationPlayer.cpp
  CurrentSceneSubtitleSession.h CurrentSceneSubtitleSession.cpp
  CurrentSceneMediaCallback.h CurrentSceneMediaSessionResult.h
  CurrentSceneMediaSession.h CurrentSceneMediaSession.cpp
  CurrentSceneAutoRecordClock.h CurrentSceneChannelMediaProfile.h
  CurrentSceneChannelMediaRecord.h CurrentSceneMediaSessionRelease.h
  CurrentSceneRunReleasePlan.h
  CurrentSceneAutoRecordScriptCheck.h CurrentSceneAutoRecordScriptCheck.cpp
  CurrentSceneAutoRecordDeadline.h CurrentSceneAutoRecordDeadline.cpp
  CurrentSceneAutoRecordController.h CurrentSceneAutoRecordController.cpp
  CurrentSceneStoryboardCompileResult.h
  CurrentSceneStoryboardCompiler.h CurrentSceneStoryboardCompiler.cpp
  CurrentSceneSubtitleCues.h CurrentSceneSubtitleCues.cpp
  CurrentAutoRecordPreparationControl.h CurrentAutoRecordPreparationResult.h
  CurrentAutoRecordPreparationWorker.h CurrentAutoRecordPreparationWorker.cpp
  CurrentAutoRecordPreparationDialog.h CurrentAutoRecordPreparationDialog.cpp
  CurrentSceneStoryboardUtils.h CurrentSceneStoryboardUtils.cpp
  StoryboardHeaderView.h StoryboardHeaderView.cpp
  StoryboardDragHandle.h StoryboardDragHandle.cpp
  CurrentSceneStoryboardCoordinator.h CurrentSceneStoryboardCoordinator.cpp
  CurrentSceneNarrationRequest.h
  CurrentSceneStoryboardLoader.h CurrentSceneStoryboardLoader.cpp
  CurrentSceneStoryboardMessages.h CurrentSceneStoryboardMessages.cpp
  CurrentSceneWorkerSnapshot.h CurrentSceneWorkerSnapshot.cpp
  CurrentSceneSnapshotRules.h CurrentSceneSnapshotRules.cpp
  StoryboardDurationProbes.h StoryboardDurationProbes.cpp
  StoryboardPreparationWatchdog.h StoryboardPreparationWatchdog.cpp
  StoryboardEditorQuestions.h StoryboardEditorQuestions.cpp
  StoryboardEditorScope.h
  StoryboardNarrationPreviews.h StoryboardNarrationPreviews.cpp
  StoryboardNarrationRequests.h StoryboardNarrationRequests.cpp
  StoryboardDraftKeeper.h StoryboardDraftKeeper.cpp
  StoryboardWorkerThread.h StoryboardWorkerThread.cpp
  StoryboardRunAnalytics.h StoryboardRunAnalytics.cpp
  StoryboardSceneSources.h StoryboardSceneSources.cpp
  StoryboardRowBuilder.h StoryboardRowBuilder.cpp
  StoryboardInputLock.h StoryboardInputLock.cpp
  StoryboardRowDialogs.h StoryboardRowDialogs.cpp
  StoryboardTableLayout.h StoryboardTableLayout.cpp
  StoryboardVoiceList.h StoryboardVoiceList.cpp
  StoryboardWindowFrame.h StoryboardWindowFrame.cpp
  StoryboardNarrationPopup.h StoryboardNarrationPopup.cpp
  StoryboardSourcePreview.h StoryboardSourcePreview.cpp
  StoryboardTableFrameOverlay.h StoryboardTableFrameOverlay.cpp
  SvgIconButton.h SvgIconButton.cpp
  SourceThumbnailButton.h SourceThumbnailButton.cpp
  SourcePreviewDialog.h SourcePreviewDialog.cpp
  StoryboardRowMenu.h StoryboardRowMenu.cpp
  NarrationPopupEditor.h NarrationPopupEditor.cpp
  CurrentSceneStoryboardWindow.h CurrentSceneStoryboardWindow.cpp
  StoryboardWindowStyle.h StoryboardWindowStyle.cpp
  CurrentSelectorDraggableTitleBar.h CurrentSelectorDraggableTitleBar.cpp
  CurrentSelectorMirroredScrollBar.h CurrentSelectorMirroredScrollBar.cpp
  CurrentSceneSourceSelectorDialog.h CurrentSceneSourceSelectorDialog.cpp
  CurrentSceneSourceRecoveryEntry.h
  CurrentSceneSourceRecoveryDialog.h CurrentSceneSourceRecoveryDialog.cpp
  CurrentSceneTtsVoiceCategory.h CurrentSceneTtsVoice.h
  CurrentSceneTtsSubtitleWord.h CurrentSceneTtsSubtitle.h
  CurrentSceneTtsSynthesisRequest.h CurrentSceneTtsSynthesisResponse.h
  CurrentSceneTtsSynthesisStage.h CurrentSceneTtsClientErrors.h
  CurrentSceneTtsGateway.h CurrentSceneTtsGateway.cpp
  CurrentSceneTtsServiceReplies.h CurrentSceneTtsServiceReplies.cpp
  CurrentSceneTtsHttpGateway.h CurrentSceneTtsHttpGateway.cpp
  CurrentSceneTtsRequestQueue.h CurrentSceneTtsRequestQueue.cpp
  DurationProbePlayerOptions.h DurationProbePlayerOptions.cpp
  CurrentSceneVoicePreviewPlayer.h CurrentSceneVoicePreviewPlayer.cpp
  CurrentSceneVoiceSelectorDialog.h CurrentSceneVoiceSelectorDialog.cpp
  CurrentSceneSubtitleLayout.h CurrentSceneSubtitleLayout.cpp
  CurrentSceneSubtitleRuler.h CurrentSceneSubtitleRuler.cpp
  CurrentSceneSubtitleBreaks.h CurrentSceneSubtitleBreaks.cpp
  SceneStoryboardCleanup.h SceneStoryboardCleanup.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/autorecord/sources.cmake)
