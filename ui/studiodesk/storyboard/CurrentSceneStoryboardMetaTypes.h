#pragma once

// Registers the storyboard's and the speech service's records under their
// own names, so they travel through queued signals and QVariants: the run
// token, runtime channel states (and lists), the runtime narration, subtitle
// units (and lists), the document, the script, voices (and lists), the
// synthesis response and its stage. The hub calls it when it is made.
void registerCurrentSceneStoryboardMetaTypes();
