/*
 * Holds the state and percent of one upload row and turns them into a translated status line. The
 * line is worked out again on each call, so a row must ask for it after every change.
 */
#include "UploadRowModel.h"

#include "studiodesk/publish/UploadTaskInfo.h"

#include <QCoreApplication>

namespace {

// The status line by state and look; the uploading line takes the percent.
struct StatusText
{
    int state;
    const char *panel;
    const char *window;
};

const StatusText kStatusTexts[] = {
    {Uploading, "%1%", QT_TRANSLATE_NOOP("UploadTaskWidget", "Uploading...%1%")},
    {UploadFailed, QT_TRANSLATE_NOOP("CUploadTaskWidget", "Upload failed"),
     QT_TRANSLATE_NOOP("UploadTaskWidget", "Failed, click to reupload")},
    {UploadDone, QT_TRANSLATE_NOOP("CUploadTaskWidget", "Done"),
     QT_TRANSLATE_NOOP("UploadTaskWidget", "Waiting for uploading")},
};
const StatusText kOtherState = {UploadWaiting, QT_TRANSLATE_NOOP("CUploadTaskWidget", "Pending"),
                                QT_TRANSLATE_NOOP("UploadTaskWidget", "Waiting for uploading")};

} // namespace

bool UploadRowModel::setProgress(int percent)
{
    // 0 and 100 are stored but leave the state alone, so reaching 100 does not mark the task done.
    const bool starts = percent > 0 && percent < 100 && m_iState != Uploading;
    if (starts)
        m_iState = Uploading;
    m_iProgress = percent;
    return starts;
}

void UploadRowModel::resetProgressIfWaiting()
{
    if (m_iState == UploadWaiting)
        m_iProgress = 0;
}

bool UploadRowModel::isFailed() const
{
    return m_iState == UploadFailed;
}

QString UploadRowModel::statusText() const
{
    // A state the table does not list, such as UploadWaiting, keeps this fallback.
    const StatusText *entry = &kOtherState;
    for (const StatusText &text : kStatusTexts) {
        if (text.state == m_iState)
            entry = &text;
    }
    const bool panel = m_look == Look::Panel;
    // The context must be the one its table string was marked with, or no translation is found.
    const QString line = QCoreApplication::translate(panel ? "CUploadTaskWidget" : "UploadTaskWidget",
                                                     panel ? entry->panel : entry->window);
    // At 42 percent the window's line reads "Uploading...42%".
    return m_iState == Uploading ? line.arg(m_iProgress) : line;
}
