#pragma once

#include "studiodesk/storyboard/CurrentSceneTtsVoiceCategory.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

// One synthesis voice of the speech service's voice list.
struct CurrentSceneTtsVoice
{
    QString voiceId;     // unique within one list
    QString name;
    bool isDefault = false;
    QUrl previewUrl;     // a short sample of the voice
    CurrentSceneTtsVoiceCategory category = CurrentSceneTtsVoiceCategory::Other;
};

Q_DECLARE_METATYPE(CurrentSceneTtsVoice)
