#include <QtAV/AVError.h>
#include <QtAV/AudioFrame.h>
#include <QtAV/QtAVTypes.h>
#include <QtAV/VideoFrame.h>

#include <QCoreApplication>

extern "C" {
#include <libavutil/error.h>
}

namespace QtAV {

namespace {

// Queued connections and string-based connections need the names registered.
void registerQtAVTypes()
{
    qRegisterMetaType<QtAV::AVError>("QtAV::AVError");
    qRegisterMetaType<QtAV::AVError>("AVError");
    qRegisterMetaType<QtAV::VideoFrame>("QtAV::VideoFrame");
    qRegisterMetaType<QtAV::AudioFrame>("QtAV::AudioFrame");
    qRegisterMetaType<QtAV::MediaStatus>("QtAV::MediaStatus");
    qRegisterMetaType<QtAV::MediaStatus>("MediaStatus");
}
Q_CONSTRUCTOR_FUNCTION(registerQtAVTypes)

QString what(AVError::ErrorCode code)
{
    switch (code) {
    case AVError::NoError: return QStringLiteral("No error");
    case AVError::OpenError: return QStringLiteral("Cannot open the media");
    case AVError::OpenTimedout: return QStringLiteral("Opening the media timed out");
    case AVError::FindStreamInfoError: return QStringLiteral("Cannot find the stream information");
    case AVError::ReadError: return QStringLiteral("Cannot read the media");
    case AVError::ReadTimedout: return QStringLiteral("Reading the media timed out");
    case AVError::FormatError: return QStringLiteral("Unsupported or broken media format");
    case AVError::CodecError: return QStringLiteral("Codec error");
    case AVError::AudioCodecError: return QStringLiteral("Cannot decode the audio");
    case AVError::VideoCodecError: return QStringLiteral("Cannot decode the video");
    case AVError::ResourceError: return QStringLiteral("Out of resources");
    case AVError::UnknowError: break;
    }
    return QStringLiteral("Unknown error");
}

} // namespace

AVError::AVError(ErrorCode code, int ffmpegError)
    : m_code(code)
    , m_ffmpegError(ffmpegError)
{
}

AVError::AVError(ErrorCode code, const QString &detail, int ffmpegError)
    : m_code(code)
    , m_ffmpegError(ffmpegError)
    , m_detail(detail)
{
}

QString AVError::ffmpegErrorString() const
{
    if (m_ffmpegError == 0)
        return QString();
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(m_ffmpegError, text, sizeof(text));
    return QString::fromUtf8(text);
}

QString AVError::string() const
{
    QString text = what(m_code);
    const QString ffmpegText = ffmpegErrorString();
    if (!ffmpegText.isEmpty())
        text += QStringLiteral(": ") + ffmpegText;
    if (!m_detail.isEmpty())
        text += QStringLiteral(" (") + m_detail + QLatin1Char(')');
    return text;
}

} // namespace QtAV
