/*
 * Owns the timer worker and its thread from construction to destruction, and holds the speed
 * formula and the usage event, which need neither.
 */
#include "PrompterTicker.h"

#include "studiodesk/recordmanager/recordTimerRefreshWork.h"

#include "capture/CSaTrack.h"

#include <QDebug>
#include <QThread>

PrompterTicker::PrompterTicker()
    : m_pWorker(new recordTimerRefreshWork), m_pThread(new QThread)
{
    m_pThread->setObjectName(QStringLiteral("prompterTimer"));
    m_pWorker->moveToThread(m_pThread);
    // Connected before the start, so the worker is deleted as its thread finishes, whichever way
    // the destructor goes.
    QObject::connect(m_pThread, &QThread::finished, m_pWorker, &QObject::deleteLater);
    m_pThread->start(QThread::InheritPriority);
}

PrompterTicker::~PrompterTicker()
{
    m_pThread->quit();
    if (m_pThread->wait(kThreadWaitMs)) {
        delete m_pThread;
        return;
    }
    // Destroying a running thread aborts the process: it goes once it ends.
    qWarning() << "HHHHH ----- the prompter timer thread did not end in" << kThreadWaitMs << "ms";
    QObject::connect(m_pThread, &QThread::finished, m_pThread, &QObject::deleteLater);
}

double PrompterTicker::stepForSpeed(int speed)
{
    // Speed 50 gives 0.2 + 0.5 = 0.7 pixels; at 25 ms a tick that is 28 pixels a second.
    return 0.2 + double(float(speed) / 100.0f);
}

void PrompterTicker::track(const QString &property, const QString &value)
{
    CSaTrack::CreateInstance()->track(QStringLiteral("prompter"), {{property, value}});
}
