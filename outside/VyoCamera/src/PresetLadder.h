#pragma once

#include <QtGlobal>

// The libx264 settings a live recording steps through, best picture first.
// Every step writes the same stream headers (High profile, CABAC, 8x8
// transforms, one reference), so the encoder can be replaced at a key frame
// while the file's header stays true.
struct PresetStep
{
    const char *preset;
    const char *params;   // x264 options over the preset's; empty for none
    double cost;          // encoding time over the first step's
    double bits;          // bit rate over the profile's, to keep the first step's likeness
};

// Chooses the step from what encoding really takes: each frame's time to
// convert and encode is added, and at a key frame the second just encoded
// is judged. It steps faster when encoding falls behind: a second that took
// more than all its frame times, or two seconds in a row above kBusy of
// them. It steps back only after headroom has held: kCalmSeconds calm
// seconds in a row (the better step's estimate under kCalm, the encoder
// caught up with the clock), waiting twice as long after each try that did
// not hold. Each change opens a new libx264 with a key frame of its own, so
// a neighbour that comes and goes must not swing the ladder: a better step
// comes at most once in kCalmSeconds. Between key frames an encoder that
// fell more than kBehindSeconds behind the clock steps faster at once, once
// the step has had half a second of frames: the frames waiting for it are
// bounded, and a second's wait for the key frame let them pile up to that
// bound. The session thread only.
class PresetLadder
{
public:
    static constexpr double kBusy = 0.85;
    static constexpr double kCalm = 0.6;
    static constexpr double kOverloaded = 1.0;
    static constexpr int kCalmSeconds = 10;
    static constexpr int kLongestWaitSeconds = 160;
    static constexpr double kBehindSeconds = 0.25;

    explicit PresetLadder(int fps = 30);

    int step() const { return m_step; }
    const PresetStep &current() const;
    static const PresetStep &at(int step);
    static int stepCount();

    void addFrame(qint64 costUs);
    // At a key frame: judges the frames added since the last call and says
    // the step for the next second (maybe the current one). behindSlots: how
    // many frame slots the encoder is behind the clock, beyond the delay it
    // keeps on purpose.
    int judge(qint64 behindSlots);
    // Before a frame between key frames: a faster step while the encoder is
    // too far behind, else the current one.
    int judgeBacklog(qint64 behindSlots);
    // The encoder now uses `step`.
    void moveTo(int step);
    // The share of their frame times the frames last judged took.
    double lastLoad() const { return m_lastLoad; }

private:
    // The next faster step: ends the calm run, and a try of the current step
    // counts as failed.
    int faster();

    qint64 m_intervalUs;
    int m_minimumFrames;
    qint64 m_behindSlots;   // kBehindSeconds in slots
    int m_framesOnStep = 0;
    int m_step = 0;
    qint64 m_costUs = 0;
    int m_frames = 0;
    int m_calmSeconds = 0;
    bool m_lastBusy = false;            // the second judged before was above kBusy
    int m_waitSeconds = kCalmSeconds;   // calm seconds before the next try
    bool m_trying = false;              // the current step is a try of a better one
    double m_lastLoad = 0;
};
