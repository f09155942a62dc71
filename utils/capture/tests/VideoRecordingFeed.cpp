#include "VideoRecordingFeed.h"

#include "PlayerAVRecorder.h"
#include "VyoExternalMediaManager.h"

VideoRecordingFeed::VideoRecordingFeed(CMediaType &source, PlayerAVRecorder &recorder)
    : m_recorder(recorder)
    , m_tick([this](CMediaType *, const QImage &picture, bool taken) { feed(picture, taken); }, &source)
{
}

void VideoRecordingFeed::feed(const QImage &picture, bool taken)
{
    if (taken)
        m_shown = picture;
    if (m_shown.isNull())
        return;
    m_recorder.updateSrcImage(m_shown, VyoExternalMediaManager::instance()->getAudioRecorderMS());
    ++m_fed;
}
