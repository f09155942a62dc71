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
// is judged. Each change opens a new libx264 with a key frame of its own,
// so a neighbour that comes and goes must not swing the ladder: after any
// change, up or down, the step holds for kDwellSeconds on the session's
// clock, whatever the load. A try of a better step that fails is thus an
// up and a down at least kDwellSeconds apart.
//
// It steps faster when encoding falls behind: a second that took more than
// all its frame times, two seconds in a row above kBusy of them, or the
// encoder more than kBehindSeconds behind the clock for half a second (also
// between key frames). As the next change is a dwell away, it goes as far
// as the load needs: to the best step whose estimate stays under kBusy, and
// an encoder behind, whose frames pile up, to the last. It steps
// back one step only after headroom has held: kCalmSeconds calm seconds in
// a row (the better step's estimate under kCalm, the encoder caught up with
// the clock), waiting twice as long after each try that did not hold. The
// session thread only.
class PresetLadder
{
public:
    static constexpr double kBusy = 0.85;
    static constexpr double kCalm = 0.6;
    static constexpr double kOverloaded = 1.0;
    static constexpr int kCalmSeconds = 10;
    static constexpr int kLongestWaitSeconds = 160;
    static constexpr double kBehindSeconds = 0.25;
    static constexpr int kDwellSeconds = 10;

    explicit PresetLadder(int fps = 30);

    int step() const { return m_step; }
    const PresetStep &current() const;
    static const PresetStep &at(int step);
    static int stepCount();

    void addFrame(qint64 costUs);
    // At a key frame: judges the frames added since the last call and says
    // the step for the next second (maybe the current one). behindSlots: how
    // many frame slots the encoder is behind the clock, beyond the delay it
    // keeps on purpose; nowUs: the session's clock.
    int judge(qint64 behindSlots, qint64 nowUs);
    // Before a frame between key frames: a faster step while the encoder is
    // too far behind, else the current one.
    int judgeBacklog(qint64 behindSlots, qint64 nowUs);
    // The encoder uses `step` from nowUs on.
    void moveTo(int step, qint64 nowUs);
    // The share of their frame times the frames last judged took.
    double lastLoad() const { return m_lastLoad; }

private:
    // Whether the last change is at least kDwellSeconds ago.
    bool dwelt(qint64 nowUs) const;
    // True once the encoder has been too far behind for half a second of
    // frames, or of the clock: one short of cores encodes fewer frames
    // meanwhile.
    bool stillBehind(qint64 behindSlots, qint64 nowUs);
    // Before a faster step: ends the calm run, and a try of the current step
    // counts as failed.
    void leaveForFaster();
    // The best faster step whose estimate at that load stays under kBusy,
    // else the last.
    int faster(double load);
    // The last step: frames pile up, whatever the encoder itself measured
    // (its thread may have waited for a core between them), and no other
    // change comes before the dwell's end.
    int fastest();
    // The step after a calm second, maybe the better one.
    int afterCalm(qint64 nowUs);

    qint64 m_intervalUs;
    int m_minimumFrames;
    qint64 m_behindSlots;   // kBehindSeconds in slots
    int m_step = 0;
    qint64 m_costUs = 0;
    int m_frames = 0;
    int m_behindFrames = 0;             // judgements in a row that found the encoder too far behind
    qint64 m_behindSinceUs = -1;        // the first of them; -1: none
    int m_calmSeconds = 0;
    bool m_lastBusy = false;            // the second judged before was above kBusy
    int m_waitSeconds = kCalmSeconds;   // calm seconds before the next try
    bool m_trying = false;              // the current step is a try of a better one
    bool m_changed = false;             // a change was made, at m_changedUs
    qint64 m_changedUs = 0;
    double m_lastLoad = 0;
};
