#include "StarterTaskManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

namespace {

// Control characters of a name written by another program stay out of the log.
QString printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += c.isPrint() ? c : QChar(QLatin1Char('?'));
    return out;
}

} // namespace

StarterTaskManager *StarterTaskManager::instance()
{
    static StarterTaskManager *const manager = [] {
        auto *created = new StarterTaskManager;
        // Its replies are handled on the main thread, whoever asked first.
        if (QCoreApplication *app = QCoreApplication::instance())
            created->moveToThread(app->thread());
        return created;
    }();
    return manager;
}

StarterTaskManager::StarterTaskManager() = default;

void StarterTaskManager::reportUserUseVCam(const QString &app)
{
    if (m_bConnectMeetingDone.exchange(true))
        return;
    qInfo().noquote() << "[StarterTaskManager::reportUserUseVCam] ConnectMeeting done, app:" << printable(app);
}

void StarterTaskManager::reportRecordVideoDone()
{
    if (m_bRecordVideoDone.exchange(true))
        return;
    qInfo() << "[StarterTaskManager::reportRecordVideoDone] RecordVideo done";
}
