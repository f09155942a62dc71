#pragma once

#include <QMetaType>
#include <QString>

namespace QtAV {

// What went wrong in the player layer, with FFmpeg's own error code when there is one.
class AVError
{
public:
    enum ErrorCode {
        NoError,
        OpenError,
        OpenTimedout,
        FindStreamInfoError,
        ReadError,
        ReadTimedout,
        FormatError,
        CodecError,
        AudioCodecError,
        VideoCodecError,
        ResourceError,
        UnknowError
    };

    AVError(ErrorCode code = NoError, int ffmpegError = 0);
    AVError(ErrorCode code, const QString &detail, int ffmpegError = 0);

    ErrorCode error() const { return m_code; }
    int ffmpegErrorCode() const { return m_ffmpegError; }
    QString ffmpegErrorString() const;
    QString detail() const { return m_detail; }
    // What failed, FFmpeg's text and the detail, for logs and the user.
    QString string() const;

private:
    ErrorCode m_code;
    int m_ffmpegError;
    QString m_detail;
};

} // namespace QtAV

Q_DECLARE_METATYPE(QtAV::AVError)
