#pragma once

// The green screen of the camera settings window: whether it is on, the
// three keying values the preview has applied (by slider code: 12
// similarity, 13 smoothness, 14 colour reduce), whether the user changed each
// since the look was loaded, and a slider move that waits for the slider
// timer. A move of less than kStep from the applied value waits; a larger
// one applies at once.
class CameraSetKeying
{
public:
    static constexpr int kStep = 10;

    bool isOn() const { return m_bGreenScreenOn; }
    void setOn(bool on) { m_bGreenScreenOn = on; }
    int similarity() const { return m_similarity; }
    int smoothness() const { return m_smoothness; }
    int colorReduce() const { return m_colorReduce; }
    bool similarityChanged() const { return m_similarityChanged; }
    bool smoothnessChanged() const { return m_smoothnessChanged; }
    bool colorReduceChanged() const { return m_bKeyColorChanged; }

    void load(bool on, int similarity, int smoothness, int colorReduce);
    void forgetChanges();

    // Notes the move; true when it waits for the timer.
    bool offer(int code, int value);
    // The move that waited, once; false when none waits.
    bool takePending(int &code, int &value);
    void dropPending() { m_pending = false; }
    // Makes the value the applied one; true when the user has changed that
    // value since the load.
    bool apply(int code, int value);

private:
    int &applied(int code);
    bool &changed(int code);

    bool m_bGreenScreenOn = false;
    int m_similarity = 0;
    int m_smoothness = 0;
    int m_colorReduce = 0;
    bool m_similarityChanged = false;
    bool m_smoothnessChanged = false;
    bool m_bKeyColorChanged = false;
    bool m_pending = false;
    int m_iPendingSliderCode = 12;
    int m_iPendingSliderValue = 0;
};
