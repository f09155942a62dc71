#pragma once

#include <QMetaType>
#include <QString>

// One audio input as the media manager lists it.
struct _VyoAudioInDevInfo
{
    // The sound server's description of the input, for people.
    QString name;
    // The sound server's source name: what open_audio takes.
    QString id;

    bool operator==(const _VyoAudioInDevInfo &other) const { return name == other.name && id == other.id; }
};

Q_DECLARE_METATYPE(_VyoAudioInDevInfo)
