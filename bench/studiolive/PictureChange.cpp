/*
 * Compares grey pictures block by block, and runs ffmpeg over a recorded file to count its
 * pictures with that comparison. ffmpeg writes raw 320 x 180 pictures to its output, which are cut
 * from the pipe one at a time; each has its stamp read and is compared with the one before. A
 * failed decode still returns what was counted, with error set.
 */
#include "PictureChange.h"

#include "FrameStamp.h"

#include <QProcess>

#include <cstdlib>

namespace {

constexpr int kColumns = 16;
constexpr int kRows = 9;
constexpr int kChangedLevels = 8;
// The decoded file is looked at as small as the camera's reader looks at its
// frames: enough for the blocks and the stamp, little to read. The pictures
// are taken as they come, so a long file needs no more memory than a short.
constexpr int kFileWidth = 320;
constexpr int kFileHeight = 180;
constexpr int kDecodeTimeoutMs = 120000;

} // namespace

bool picturesDiffer(const unsigned char *a, const unsigned char *b, int width, int height)
{
    const int blockWidth = width / kColumns;
    const int blockHeight = height / kRows;
    // The sum that means eight levels a pixel: at 320 x 180 a block is 20 x 20, so the limit is
    // 3200 and 3201 is the first sum to count. Pixels left over by the divisions are not compared,
    // and a picture under 16 wide or 9 high never differs.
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

FileFrames countFileFrames(const QString &file, const QRectF &stampArea)
{
    FileFrames counted;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-loglevel", "error", "-nostdin", "-i", file, "-an", "-vf",
                  QStringLiteral("fps=30,scale=%1:%2,format=gray").arg(kFileWidth).arg(kFileHeight),
                  "-fps_mode", "passthrough", "-f", "rawvideo", "-"});
    const int pictureBytes = kFileWidth * kFileHeight;
    QByteArray last;
    QByteArray pending;
    // The second test takes the output still buffered when the wait fails because ffmpeg ended.
    while (ffmpeg.waitForReadyRead(kDecodeTimeoutMs) || ffmpeg.bytesAvailable() > 0) {
        pending += ffmpeg.readAllStandardOutput();
        for (; pending.size() >= pictureBytes; pending.remove(0, pictureBytes)) {
            const auto *picture = reinterpret_cast<const unsigned char *>(pending.constData());
            ++counted.frames;
            counted.stamps.add(FrameStamp::readLuma(picture, kFileWidth, kFileHeight, stampArea));
            if (!last.isEmpty())
                counted.changes += picturesDiffer(reinterpret_cast<const unsigned char *>(last.constData()),
                                                  picture, kFileWidth, kFileHeight) ? 1 : 0;
            // A copy of its own, as the loop's step then removes these bytes from pending.
            last = pending.left(pictureBytes);
        }
    }
    // Once it has ended, waitForFinished answers false.
    const bool ended = ffmpeg.state() == QProcess::NotRunning || ffmpeg.waitForFinished(kDecodeTimeoutMs);
    if (!ended || ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0)
        counted.error = QStringLiteral("ffmpeg could not decode %1: %2")
                            .arg(file, QString::fromLocal8Bit(ffmpeg.readAllStandardError()).right(300));
    return counted;
}
