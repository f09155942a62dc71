#pragma once

#include <QString>

// The kinds of callback a channel's player makes, with the names the channel
// item prints.
enum class CurrentSceneMediaCallback : qint32
{
    Loaded = 0,
    Error = 1,
    Started = 2,
    Paused = 3,
    Stopped = 4,
};

inline QString mediaCallbackName(CurrentSceneMediaCallback kind)
{
    switch (kind) {
    case CurrentSceneMediaCallback::Loaded:
        return QStringLiteral("loaded");
    case CurrentSceneMediaCallback::Error:
        return QStringLiteral("error");
    case CurrentSceneMediaCallback::Started:
        return QStringLiteral("started");
    case CurrentSceneMediaCallback::Paused:
        return QStringLiteral("paused");
    case CurrentSceneMediaCallback::Stopped:
        return QStringLiteral("stopped");
    }
    return QString();
}
