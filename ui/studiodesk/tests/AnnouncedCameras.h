#pragma once

#include "VyoSyntheticCamera.h"

#include <QString>
#include <QStringList>

// Synthetic cameras listed as the machine's devices while the holder lives:
// each announce and withdraw reaches the studio as a camera plug event, and
// whatever is still announced is withdrawn at the end.
class AnnouncedCameras
{
public:
    // Full "synthetic:" names; each is listed under the card name "Camera "
    // followed by the name's last character.
    explicit AnnouncedCameras(const QStringList &names = QStringList()) { announce(names); }

    ~AnnouncedCameras()
    {
        const QStringList names = m_names;
        for (const QString &name : names)
            withdraw(name);
    }

    void announce(const QString &name)
    {
        if (!m_names.contains(name))
            m_names.append(name);
        VyoSyntheticCamera::announce(name.toUtf8(), QStringLiteral("Camera ") + name.right(1));
    }

    void announce(const QStringList &names)
    {
        for (const QString &name : names)
            announce(name);
    }

    void withdraw(const QString &name)
    {
        m_names.removeAll(name);
        VyoSyntheticCamera::withdraw(name.toUtf8());
    }

    AnnouncedCameras(const AnnouncedCameras &) = delete;
    AnnouncedCameras &operator=(const AnnouncedCameras &) = delete;

private:
    QStringList m_names;
};
