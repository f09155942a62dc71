#include "DisplayDetector.h"

#include "EDIDParser.h"
#include "XRandrEdid.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {

constexpr qint64 largestEdidBytes = 1024;

}

DisplayDetector::DisplayDetector(const QString &connectorFolder) : m_connectorFolder(connectorFolder)
{
}

QString DisplayDetector::defaultConnectorFolder()
{
    return QStringLiteral("/sys/class/drm");
}

DisplayDetector &DisplayDetector::shared()
{
    static DisplayDetector detector;
    return detector;
}

void DisplayDetector::setConnectorFolder(const QString &folder)
{
    m_connectorFolder = folder;
}

bool DisplayDetector::hasLumetraR583()
{
    return decideOnce(m_r583, m_r583Found);
}

bool DisplayDetector::hasPainterAccelerate()
{
    return decideOnce(m_accelerate, m_accelerateFound);
}

bool DisplayDetector::decideOnce(FirstCallAnswer &answer, const bool &found)
{
    if (!answer.decided) {
        answer.decided = true;
        if (!found)
            scan();
        answer.value = found;
    }
    return answer.value;
}

bool DisplayDetector::hasVyoDisplay()
{
    if (m_vyoFound)
        return true;
    watchScreens();
    if (m_vyoScanDue)
        scan();
    return m_vyoFound;
}

void DisplayDetector::rescan()
{
    scan();
}

void DisplayDetector::watchScreens()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (m_watchingScreens || !application)
        return;
    m_watchingScreens = true;
    connect(application, &QGuiApplication::screenAdded, this, [this] { m_vyoScanDue = true; });
    connect(application, &QGuiApplication::screenRemoved, this, [this] { m_vyoScanDue = true; });
}

QList<QByteArray> DisplayDetector::connectorEdids(const QString &folder)
{
    QList<QByteArray> edids;
    const QDir drm(folder);
    const QStringList connectors =
        drm.entryList({QStringLiteral("card*-*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &connector : connectors) {
        QFile file(drm.filePath(connector + QStringLiteral("/edid")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // sysfs reports no size for the blob: read past the limit to see it.
        const QByteArray edid = file.read(largestEdidBytes + 1);
        if (edid.size() > largestEdidBytes) {
            qInfo() << "EDID of" << connector << "is larger than" << largestEdidBytes << "bytes; skipped";
            continue;
        }
        if (!edid.isEmpty())
            edids.append(edid);
    }
    return edids;
}

void DisplayDetector::scan()
{
    ++m_scanCount;
    m_vyoScanDue = !m_watchingScreens;
    QList<QByteArray> edids = connectorEdids(m_connectorFolder);
    if (edids.isEmpty())
        edids = XRandrEdid::outputEdids();
    for (const QByteArray &edid : qAsConst(edids)) {
        readMonitor(edid);
        if (bothBoardKindsFound())
            break;
    }
}

void DisplayDetector::readMonitor(const QByteArray &edid)
{
    EDIDParser parser;
    QString error;
    if (!parser.setEdid(EDIDParser::hexText(edid), error))
        qInfo() << error;
    m_r583Found = m_r583Found || parser.isR583Display();
    m_accelerateFound = m_accelerateFound || parser.isAccelerateDisplay();
    m_vyoFound = m_vyoFound || parser.manufacturer() == QLatin1String("VYO");
    if (m_r583Found && m_accelerateFound && m_vyoFound)
        return;
    qDebug() << parser.manufacturer() << parser.productionDate() << parser.screenSize() << parser.monitorName();
    qDebug() << "++++++++++++++++++++++++++++++++++++++++++++++++";
}
