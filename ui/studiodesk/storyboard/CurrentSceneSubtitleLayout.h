#pragma once

// The caption layout's base font size: the caption's pixel size at the
// reference width, shared by the cue builder's threads and the canvas.
class CurrentSceneSubtitleLayout
{
public:
    static constexpr int kDefaultBaseFontSize = 36;
    static constexpr int kMaxBaseFontSize = 720;

    // Any thread. A size below 1 or above 720 stores the default.
    static void setSubtitleBaseFontSize(int px);
    static int subtitleBaseFontSize();
};
