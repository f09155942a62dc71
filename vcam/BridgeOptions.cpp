/*
 * Turns the program's arguments into a BridgeOptions value, or into an error text. parse() walks
 * the list once, taking options in pairs of name and value, and leaves the checking of sizes and
 * formats to the helpers above it. It collects into a local copy and writes to the caller's
 * options only on success, so a refused command line changes nothing but error. The format table
 * serves both directions, for parse() and for formatName().
 */
#include "BridgeOptions.h"

#include <QRegularExpression>

namespace {

constexpr int kLargestSide = 8192;
constexpr int kLongestIdleSeconds = 24 * 3600;

struct FormatName
{
    VirtualCamFrameConverter::OutputFormat format;
    const char *name;
};

// A format missing here can neither be chosen with --format nor be named by formatName(). The
// names also stand in the error text and in usage().
const FormatName kFormats[] = {
    {VirtualCamFrameConverter::I420, "i420"},
    {VirtualCamFrameConverter::Yuy2, "yuyv"},
    {VirtualCamFrameConverter::Nv12, "nv12"},
};

// Accepts 1280x720; refuses 1282x720, as 1282 leaves 2 when divided by 4, and 1280x721 for its odd
// height. size is written only on success.
bool parseSize(const QString &text, QSize *size)
{
    // Five digits at most keep toInt() from overflowing; the range check then refuses what is
    // still too large, such as 99999.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    // The camera-off picture is made as NV12 four pixels at a time.
    if (width <= 0 || height <= 0 || width % 4 != 0 || height % 2 != 0 || width > kLargestSide || height > kLargestSide)
        return false;
    *size = QSize(width, height);
    return true;
}

bool parseFormat(const QString &text, VirtualCamFrameConverter::OutputFormat *format)
{
    for (const FormatName &entry : kFormats) {
        // Compared exactly, so upper-case names are refused.
        if (text == QLatin1String(entry.name)) {
            *format = entry.format;
            return true;
        }
    }
    return false;
}

// The value after an option, taken from the next argument.
bool takeValue(const QStringList &arguments, int *index, QString *value)
{
    // At the last argument there is nothing left to take. Otherwise the index moves on to the
    // value, and the loop in parse() goes on behind it.
    if (*index + 1 >= arguments.size())
        return false;
    *value = arguments.at(++*index);
    return true;
}

} // namespace

bool BridgeOptions::parse(const QStringList &arguments, BridgeOptions *options, QString *error)
{
    BridgeOptions parsed;
    int sinks = 0;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        // Needs no value and ends the parse at once: later arguments are not looked at and no sink
        // is required, but an error in an earlier argument has already been returned.
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            parsed.help = true;
            *options = parsed;
            return true;
        }
        QString value;
        // An unknown option in last place fails here for lack of a value; with a value after it,
        // it gets as far as the final else.
        if (!option.startsWith(QLatin1String("--")) || !takeValue(arguments, &i, &value)) {
            *error = QStringLiteral("unknown argument or missing value: %1").arg(option);
            return false;
        }
        if (option == QLatin1String("--device") || option == QLatin1String("--output")) {
            parsed.sink = option == QLatin1String("--device") ? Sink::Device : Sink::Output;
            parsed.path = value;
            // Counted instead of flagged, so naming both kinds, or one kind twice, gives 2 and is
            // refused below just like naming none.
            ++sinks;
        } else if (option == QLatin1String("--format")) {
            if (!parseFormat(value, &parsed.format)) {
                *error = QStringLiteral("--format takes i420, yuyv or nv12, not %1").arg(value);
                return false;
            }
        } else if (option == QLatin1String("--size")) {
            if (!parseSize(value, &parsed.size)) {
                *error = QStringLiteral("--size takes WIDTHxHEIGHT, the width a multiple of 4, the height even, "
                                        "at most %1 each; not %2")
                             .arg(kLargestSide)
                             .arg(value);
                return false;
            }
        } else if (option == QLatin1String("--idle-exit")) {
            bool ok = false;
            parsed.idleExitSeconds = value.toInt(&ok);
            // ok is false for text that is no number and for one too large for an int. 0 passes,
            // and so does the upper limit of 86400.
            if (!ok || parsed.idleExitSeconds < 0 || parsed.idleExitSeconds > kLongestIdleSeconds) {
                *error = QStringLiteral("--idle-exit takes seconds from 0 to %1, not %2")
                             .arg(kLongestIdleSeconds)
                             .arg(value);
                return false;
            }
        } else {
            *error = QStringLiteral("unknown option: %1").arg(option);
            return false;
        }
    }
    // An empty argument after --device or --output counts as a sink but still fails here.
    if (sinks != 1 || parsed.path.isEmpty()) {
        *error = QStringLiteral("name one of --device NODE or --output FILE");
        return false;
    }
    *options = parsed;
    return true;
}

// The defaults in this text, i420 and 300 seconds, and the exit codes repeat values from the
// header and must be changed along with them.
QString BridgeOptions::usage()
{
    return QStringLiteral(
        "Usage: ocuvi-vcam --device NODE | --output FILE|FIFO [--format i420|yuyv|nv12] [--size WxH]\n"
        "                  [--idle-exit SECONDS]\n"
        "Copies the Ocuvi studio's virtual-camera frames to a v4l2loopback output device, or as raw\n"
        "frames to a file or named pipe, and shows a \"camera off\" picture while the studio sends none.\n"
        "  --device NODE       a v4l2loopback node, e.g. /dev/video10\n"
        "  --output FILE|FIFO  raw frames, e.g. for ffmpeg -f rawvideo -pix_fmt yuv420p -s WxH -i FIFO\n"
        "  --format            the frames' format (default i420)\n"
        "  --size WxH          the frames' size (default: the studio's frame size at the start)\n"
        "  --idle-exit SECONDS ends after this long without studio frames and without a consumer\n"
        "                      (default 300, 0 never)\n"
        "Exit codes: 0 ended, 1 failed while running, 2 unusable command line, device or file.\n");
}

QString BridgeOptions::formatName(VirtualCamFrameConverter::OutputFormat format)
{
    for (const FormatName &entry : kFormats) {
        if (entry.format == format)
            return QString::fromLatin1(entry.name);
    }
    // A value outside the table gives a null string.
    return QString();
}
