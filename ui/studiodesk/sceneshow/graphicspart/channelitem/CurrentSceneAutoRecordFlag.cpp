/*
 * Keeps one flag for the whole process in a function-local static, built on first use, and offers
 * free functions to read it, set it and refuse manual actions by it.
 */
#include "CurrentSceneAutoRecordFlag.h"

#include "studiodesk/storyboard/CurrentSceneAutoRecordTrace.h"

CurrentSceneAutoRecordFlag &CurrentSceneAutoRecordFlag::instance()
{
    static CurrentSceneAutoRecordFlag flag;
    return flag;
}

bool isCurrentSceneAutoRecordActive()
{
    return CurrentSceneAutoRecordFlag::instance().isActive();
}

void setCurrentSceneAutoRecordActive(bool active)
{
    CurrentSceneAutoRecordFlag::instance().setActive(active);
}

bool rejectManualChannelAction(const QString &sceneId, const QString &channelId, const QString &sourceId,
                               const QString &action)
{
    // Tested first, so that nothing is traced while no run is active.
    if (!isCurrentSceneAutoRecordActive())
        return false;
    CurrentSceneAutoRecordTraceContext context;
    context.sceneId = sceneId;
    context.channelId = channelId;
    context.sourceId = sourceId;
    CurrentSceneAutoRecordTrace::warning(QStringLiteral("manual-action-rejected"), context,
                                         {{QStringLiteral("reason"), QStringLiteral("auto-record-active")},
                                          {QStringLiteral("action"), action}});
    // True means refused, and the caller has to drop the action itself.
    return true;
}
