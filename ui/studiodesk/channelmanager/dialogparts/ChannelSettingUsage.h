#pragma once

// The "ChannelSetting" usage event the earlier interface's channel dialogs
// send when they close: the channel's stored look and beauty at that time.
// False, and nothing sent, for a channel the older store does not hold.
bool trackChannelSetting(int sceneIndex, int channelIndex);
