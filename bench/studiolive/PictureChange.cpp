#include "PictureChange.h"

#include <QProcess>

#include <cstdlib>

namespace {

constexpr int kColumns = 16;
constexpr int kRows = 9;
constexpr int kChangedLevels = 8;
// The decoded file is looked at this small: enough for the blocks, little to read.
constexpr int kFileWidth = 160;
constexpr int kFileHeight = 90;
constexpr int kDecodeTimeoutMs = 120000;

} // namespace

bool picturesDiffer(const unsigned char *a, const unsigned char *b, int width, int height)
{
    const int blockWidth = width / kColumns;
    const int blockHeight = height / kRows;
    const int limit = kChangedLevels * blockWidth * blockHeight;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            int sum = 0;
            for (int y = row * blockHeight; y < (row + 1) * blockHeight; ++y) {
                const int start = y * width + column * blockWidth;
                for (int x = start; x < start + blockWidth; ++x)
                    sum += std::abs(int(a[x]) - int(b[x]));
            }
            if (sum > limit)
                return true;
        }
    }
    return false;
}

FileFrames countFileFrames(const QString &file)
{
    FileFrames counted;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-loglevel", "error", "-nostdin", "-i", file, "-an", "-vf",
                  QStringLiteral("fps=30,scale=%1:%2,format=gray").arg(kFileWidth).arg(kFileHeight),
                  "-fps_mode", "passthrough", "-f", "rawvideo", "-"});
    if (!ffmpeg.waitForFinished(kDecodeTimeoutMs) || ffmpeg.exitStatus() != QProcess::NormalExit
        || ffmpeg.exitCode() != 0) {
        counted.error = QStringLiteral("ffmpeg could not decode %1: %2")
                            .arg(file, QString::fromLocal8Bit(ffmpeg.readAllStandardError()).right(300));
        return counted;
    }
    const QByteArray pictures = ffmpeg.readAllStandardOutput();
    const int pictureBytes = kFileWidth * kFileHeight;
    counted.frames = pictures.size() / pictureBytes;
    const auto *data = reinterpret_cast<const unsigned char *>(pictures.constData());
    for (int i = 1; i < counted.frames; ++i)
        counted.changes += picturesDiffer(data + (i - 1) * pictureBytes, data + i * pictureBytes, kFileWidth,
                                          kFileHeight) ? 1 : 0;
    return counted;
}
