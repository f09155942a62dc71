/*
 * Holds the keying values in force and one slider move waiting to be applied. offer stores a move
 * and tells whether it lies close to the held value, takePending hands it out once, and apply
 * makes a value the held one.
 */
#include "CameraSetKeying.h"

void CameraSetKeying::load(bool on, int similarity, int smoothness, int colorReduce)
{
    m_bGreenScreenOn = on;
    m_similarity = similarity;
    m_smoothness = smoothness;
    m_colorReduce = colorReduce;
}

void CameraSetKeying::forgetChanges()
{
    m_similarityChanged = false;
    m_smoothnessChanged = false;
    m_bKeyColorChanged = false;
}

bool CameraSetKeying::offer(int code, int value)
{
    m_iPendingSliderCode = code;
    m_iPendingSliderValue = value;
    const int held = applied(code);
    // Both bounds are exclusive, so a value exactly kStep away does not wait. Such a move also
    // ends the wait of an earlier one.
    m_pending = held - kStep < value && value < held + kStep;
    return m_pending;
}

bool CameraSetKeying::takePending(int &code, int &value)
{
    if (!m_pending)
        return false;
    m_pending = false;
    code = m_iPendingSliderCode;
    value = m_iPendingSliderValue;
    return true;
}

bool CameraSetKeying::apply(int code, int value)
{
    int &held = applied(code);
    bool &flag = changed(code);
    // The flag stays up until forgetChanges: going from 40 to 50 and back to 40 still returns
    // true.
    if (value != held)
        flag = true;
    held = value;
    return flag;
}

int &CameraSetKeying::applied(int code)
{
    if (code == 12)
        return m_similarity;
    if (code == 13)
        return m_smoothness;
    return m_colorReduce;
}

bool &CameraSetKeying::changed(int code)
{
    if (code == 12)
        return m_similarityChanged;
    if (code == 13)
        return m_smoothnessChanged;
    return m_bKeyColorChanged;
}
