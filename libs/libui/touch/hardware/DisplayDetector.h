#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class DisplayDetectorTestAccess;

// Tells from the attached monitors' EDID whether displays of the vendor are
// there. A scan reads the EDID of every connector of the DRM folder
// (card*-*/edid), or, where it has none, the EDID output property of XRandR.
// What a scan finds is kept for the life of the process: a display unplugged
// after it was seen still counts. GUI thread only.
class DisplayDetector : public QObject
{
    Q_OBJECT

public:
    // The one the touch-device manager answers from, reading /sys/class/drm.
    static DisplayDetector &shared();
    explicit DisplayDetector(const QString &connectorFolder = defaultConnectorFolder());
    static QString defaultConnectorFolder();

    // The folder laid out like /sys/class/drm that a scan reads.
    void setConnectorFolder(const QString &folder);

    // Decided on the first call, kept after.
    bool hasLumetraR583();
    bool hasPainterAccelerate();
    // True once a vendor display was seen; while false it scans again only
    // after a screen was added or removed.
    bool hasVyoDisplay();

    // Scans now, whatever was found before.
    void rescan();
    int scanCount() const { return m_scanCount; }

    // The EDID blobs of the connectors of a DRM folder; larger than 1024
    // bytes or empty ones are left out.
    static QList<QByteArray> connectorEdids(const QString &folder);

private:
    friend class ::DisplayDetectorTestAccess;

    struct FirstCallAnswer
    {
        bool decided = false;
        bool value = false;
    };

    // Scans unless found already holds, once; keeps what found then says.
    bool decideOnce(FirstCallAnswer &answer, const bool &found);
    void scan();
    void readMonitor(const QByteArray &edid);
    bool bothBoardKindsFound() const { return m_r583Found && m_accelerateFound; }
    void watchScreens();

    QString m_connectorFolder;
    bool m_r583Found = false;
    bool m_accelerateFound = false;
    bool m_vyoFound = false;
    // Decided on the first call, kept after.
    FirstCallAnswer m_r583;
    FirstCallAnswer m_accelerate;
    // Set by a screen change; without an application to tell of changes, every call scans.
    bool m_vyoScanDue = true;
    bool m_watchingScreens = false;
    int m_scanCount = 0;
};
