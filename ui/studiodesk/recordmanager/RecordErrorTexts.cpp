/*
 * Turns numeric failure codes into translated sentences. The tables hold untranslated source
 * strings marked for the translation tools; a lookup finds the row for a code, and the text is
 * translated only when it is asked for, so it follows the language installed at that moment. Each
 * public method decides for itself what an unlisted code gives: an empty string, a bare prefix or
 * a general message. No state is kept between calls.
 */
#include "RecordErrorTexts.h"

#include "studiodesk/recordmanager/ClipFinisher.h"

#include <QCoreApplication>
#include <QLocale>

#include <iterator>

namespace {

// Must stay the same as the context in the QT_TRANSLATE_NOOP marks below; with another one the
// lookup finds no translation and the English source text is shown.
const char kContext[] = "recordVideoManager";

struct CodeText
{
    int code;
    const char *text;
};

const CodeText kUnsupportReasons[] = {
    {1, QT_TRANSLATE_NOOP("recordVideoManager", "Win XP does not support recording")},
    {2, QT_TRANSLATE_NOOP("recordVideoManager", "Missing speaker device")},
    {3, QT_TRANSLATE_NOOP("recordVideoManager", "Missing Ocuvi recording plugin")},
    {4, QT_TRANSLATE_NOOP("recordVideoManager", "Ocuvi recording plugin is not enabled")},
    {5, QT_TRANSLATE_NOOP("recordVideoManager", "Ocuvi does not support current speakers")},
    {6, QT_TRANSLATE_NOOP("recordVideoManager", "Ocuvi recording driver is not installed")},
    {7, QT_TRANSLATE_NOOP("recordVideoManager", "Ocuvi recording driver is not enabled")},
    {10, QT_TRANSLATE_NOOP("recordVideoManager", "Microphone device is not ready")},
    {100, QT_TRANSLATE_NOOP("recordVideoManager", "The screen resolution is less than 1280*720")},
};

// The recorder's own codes (_VyoCameraError) of the recording file.
const CodeText kRecordingFailures[] = {
    {10006, QT_TRANSLATE_NOOP("recordVideoManager",
                              "The recordings folder cannot be written, so the recording did not start. Choose "
                              "another recordings folder in the settings, or make this one writable.")},
    {10007, QT_TRANSLATE_NOOP("recordVideoManager",
                              "The disk of the recordings folder is full, so the recording stopped. What was "
                              "recorded is kept: open it with Record Paused. Free some space or choose another "
                              "recordings folder before you go on.")},
};

const CodeText kStartFailures[] = {
    {1, QT_TRANSLATE_NOOP("recordVideoManager", "Failed to initialize audio device")},
    {2, QT_TRANSLATE_NOOP("recordVideoManager", "Failed to turn on microphone audio device")},
    {3, QT_TRANSLATE_NOOP("recordVideoManager", "An error occurred while starting recording")},
};

// Push failures by code range: set-up errors and errors of a running stream.
struct CodeRangeText
{
    int first;
    int last;
    const char *text;
};

// The code is filled in for %1 after translation, so one translated entry serves every code of its
// ranges.
const char kPushInitText[] = QT_TRANSLATE_NOOP("recordVideoManager", "Streaming initialization error. error code:%1");
const char kPushLiveText[] = QT_TRANSLATE_NOOP("recordVideoManager", "Live streaming error. error code:%1");

// Both ends of a range belong to it: 11007 gives the initialization text, while 11010 lies between
// two rows and ends as "Unknown error".
const CodeRangeText kPushFailures[] = {
    {11001, 11007, kPushInitText},
    {11021, 11022, kPushInitText},
    {11031, 11031, kPushInitText},
    {12000, 12002, kPushLiveText},
};

QString tr(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

// Returns the untranslated source text, or null when no row has the code; each caller has to
// handle the null.
const char *find(const CodeText *table, size_t count, int code)
{
    for (size_t i = 0; i < count; ++i) {
        if (table[i].code == code)
            return table[i].text;
    }
    return nullptr;
}

} // namespace

QString RecordErrorTexts::unsupportReason(int code)
{
    // Code 0 means nothing stands in the way, so there is no text to show.
    if (code == 0)
        return QString();
    if (const char *text = find(kUnsupportReasons, std::size(kUnsupportReasons), code))
        return tr(text);
    // The number is appended, not filled into a placeholder: code 8 reads "Unknown error,error
    // code is 8" in English.
    return tr("Unknown error,error code is ") + QString::number(code);
}

QString RecordErrorTexts::startFailure(int code)
{
    const char *reason = find(kStartFailures, std::size(kStartFailures), code);
    // A code outside the table leaves the prefix alone; tr() is not called with the null reason.
    return tr("Reason for unable to start recording: ") + (reason ? tr(reason) : QString());
}

QString RecordErrorTexts::recordingFailure(int code)
{
    const char *text = find(kRecordingFailures, std::size(kRecordingFailures), code);
    return text ? tr(text) : QString();
}

// The clip page's texts, in its own context.
QString RecordErrorTexts::clipSaveFailure(int failure, qint64 shortBytes)
{
    // The int is cast without a range check. A value that matches no case leaves the switch and
    // gets the system error text, just as SystemError does.
    switch (ClipFinisher::Failure(failure)) {
    case ClipFinisher::Failure::FirstClipTooShort:
        return QCoreApplication::translate("RecordClipUI", "The first clip is too short, please delete to proceed.");
    case ClipFinisher::Failure::DiskFull:
        // The byte count is written with a unit in the default locale's format, so 5242880 reads
        // as 5.00 MiB in English.
        return QCoreApplication::translate("RecordClipUI",
                                           "The disk is full: saving the clip needs %1 more free space. Free some "
                                           "space, then save again; the recorded videos are kept in the cache "
                                           "folder.")
            .arg(QLocale().formattedDataSize(shortBytes));
    case ClipFinisher::Failure::SystemError:
        break;
    }
    return QCoreApplication::translate("RecordClipUI",
                                       "System error,you can open the cache folder to view and save the videos");
}

QString RecordErrorTexts::pushFailure(int code)
{
    for (const CodeRangeText &range : kPushFailures) {
        if (code >= range.first && code <= range.last)
            return tr(range.text).arg(code);
    }
    return tr("Unknown error");
}
