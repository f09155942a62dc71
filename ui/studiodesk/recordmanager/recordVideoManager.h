#pragma once

#include <QObject>

// The process-wide recording and live-push controller. It starts small: the
// calls the main program makes at shutdown and the state others ask for.
class recordVideoManager : public QObject
{
    Q_OBJECT

public:
    static recordVideoManager *getInstance();

    // Frees the audio player of the recorder; called once at shutdown.
    void releaseAudioResource();
    bool getRecordingState() const;
    // Whether the recording follows the mouse focus.
    void updateCaptureMouseFocus(bool focus);

private:
    recordVideoManager();
    Q_DISABLE_COPY(recordVideoManager)

    bool m_bRecording = false;
    bool m_bCaptureMouseFocus = false;
};
