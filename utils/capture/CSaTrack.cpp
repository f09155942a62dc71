#include "CSaTrack.h"

#include "analytics/AnalyticsClient.h"
#include "MachineIdentity.h"
#include "SaCollector.h"
#include "platform/UserFolders.h"
#include "VyoUtils.h"
#include "WebProxyHelper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QJsonObject>
#include <QMutex>
#include <QSysInfo>
#include <QThread>

CSaTrack *CSaTrack::instance = nullptr;

namespace {

constexpr int kFlushIntervalMs = 10000;
constexpr int kMaxStagedEvents = 5000;
const QString kCrashEvent = QStringLiteral("AppCrashed");

QBasicMutex instanceMutex;
QBasicMutex machineIdMutex;
QString cachedMachineId;

QString processorName()
{
    static const QString name = VyoUtils::getProcessorName();
    return name;
}

QString manufacturerName()
{
    static const QString name = VyoUtils::getManufacturerName();
    return name;
}

QString productName()
{
    static const QString name = VyoUtils::getSystemProductName();
    return name;
}

QString screenSizeText()
{
    static const QString text = QString::number(VyoUtils::getMaxScreenSize(), 'g', 6) + CSaTrack::tr("inch");
    return text;
}

QJsonObject superProperties()
{
    return QJsonObject{{QStringLiteral("$app_version"), QCoreApplication::applicationVersion()},
                       {QStringLiteral("$app_name"), QStringLiteral("ocuvi")},
                       {QStringLiteral("$app_id"), QStringLiteral("ocuvi")},
                       {QStringLiteral("platform_source"), QStringLiteral("PC")},
                       {QStringLiteral("brand"), WebProxyHelper::getXVyoDeviceMapInfo()},
                       {QStringLiteral("$manufacturer"), manufacturerName()},
                       {QStringLiteral("$model"), productName()},
                       {QStringLiteral("cpu_name"), processorName()},
                       {QStringLiteral("screen_size"), screenSizeText()},
                       {QStringLiteral("$os"), QStringLiteral("linux")},
                       {QStringLiteral("$os_version"), QSysInfo::prettyProductName()}};
}

// The analytics property of one value; undefined for the kinds that are left out.
QJsonValue propertyValue(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::ULongLong:
        return double(value.toULongLong());
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::UInt:
        return qint32(value.toUInt());
    default:
        return QJsonValue(QJsonValue::Undefined);
    }
}

} // namespace

CSaTrack *CSaTrack::CreateInstance()
{
    QMutexLocker lock(&instanceMutex);
    if (!instance)
        instance = new CSaTrack();
    return instance;
}

void CSaTrack::release()
{
    CSaTrack *track = nullptr;
    {
        QMutexLocker lock(&instanceMutex);
        if (instance && QThread::currentThread() == instance->m_thread) {
            qWarning("CSaTrack::release cannot run on the analytics thread");
            return;
        }
        track = instance;
        instance = nullptr;
    }
    if (!track)
        return;
    QThread *thread = track->m_thread;
    QThread *caller = QThread::currentThread();
    QMetaObject::invokeMethod(
        track, [track, caller] { track->endOnOwnThread(caller); }, Qt::BlockingQueuedConnection);
    thread->quit();
    thread->wait();
    delete track;
    delete thread;
}

CSaTrack::CSaTrack()
    : m_client(new AnalyticsClient(this))
    , m_thread(new QThread())
{
    m_thread->setObjectName(QStringLiteral("CSaTrack"));
    moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);

    qRegisterMetaType<EVENTPARAMS>("EVENTPARAMS");
    connect(this, &CSaTrack::trackSignal, this, &CSaTrack::threadTrack);

    m_machineId = getMachineUniqueFlag();

    connect(&m_flushTimer, &QTimer::timeout, this, &CSaTrack::timeout);
    m_flushTimer.start(kFlushIntervalMs);
}

CSaTrack::~CSaTrack()
{
    if (m_flushTimer.isActive())
        m_flushTimer.stop();
    m_flushTimer.disconnect();
}

// The client's network objects belong to the analytics thread: they end there,
// before the thread stops. The object itself goes back to the releasing thread,
// which deletes it.
void CSaTrack::endOnOwnThread(QThread *target)
{
    delete m_client;
    m_client = nullptr;
    moveToThread(target);
}

void CSaTrack::init()
{
    const QString dataDir = UserFolders::dataDir();
    UserFolders::ensure(dataDir);
    // The client creates the staging file empty when it is missing.
    const QString stagingPath = QStringLiteral("%1/ocuvi_staging_file").arg(dataDir);

    const QString proxySettings = SaCollector::proxySettingsPath(QCoreApplication::applicationDirPath(), dataDir);
    const QString serverUrl = SaCollector::collectorUrl(SaCollector::project(proxySettings));
    qInfo().noquote() << "server_url:" << serverUrl;
    qInfo().noquote() << "distinct_id: " << m_machineId;

    const bool initialised = m_client->initialise(stagingPath, serverUrl, m_machineId, false, kMaxStagedEvents);
    qInfo() << "analytics initialised:" << initialised;
    m_client->setConsoleLog(false);
    m_client->setStaging(true);
    m_client->registerSuperProperties(superProperties());
    m_client->track(QStringLiteral("OpenOcuvi"), QJsonObject());
}

void CSaTrack::login(const QString &userId)
{
    m_client->login(userId);
}

// The crash event itself is only queued to the analytics thread at this
// point; the flush sends what was staged before it.
void CSaTrack::track(QString qstrEventName, EVENTPARAMS params)
{
    emit trackSignal(qstrEventName, params);
    if (qstrEventName != kCrashEvent)
        return;
    const bool flushed = m_client->flush();
    qInfo() << "AppCrashed Flush:" << flushed;
}

void CSaTrack::threadTrack(QString qstrEventName, EVENTPARAMS params)
{
    if (!m_client)
        return;
    QJsonObject properties;
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        const QJsonValue value = propertyValue(it.value());
        if (!value.isUndefined())
            properties.insert(it.key(), value);
    }
    m_client->track(qstrEventName, properties);
}

void CSaTrack::timeout()
{
    if (m_client)
        m_client->flush();
}

QString CSaTrack::getMachineUniqueFlag()
{
    QMutexLocker lock(&machineIdMutex);
    if (cachedMachineId.isEmpty()) {
        cachedMachineId = MachineIdentity::loadOrCreate(QStringLiteral("%1/machineId").arg(UserFolders::dataDir()));
        qInfo().noquote() << "machineUniqueId" << cachedMachineId;
    }
    return cachedMachineId;
}
