#include "CMirrorAndroid.h"

#include "AudioPlayer.h"
#include "CoreEngine.h"
#include "VYOServerProxy/CmdCode/Message.h"
#include "VYOServerProxy/Common/MessageCipher.h"
#include "SettingsDataManager.h"
#include "VyoAirPlayer.h"
#include "VyoMediaProtocol.h"
#include "VyoSettings.h"
#include "VyoUtils.h"
#include "WebProxyEngine.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QStringList>
#include <QtDebug>

VyoAirPlayer *CMirrorAndroid::m_airPlayer = nullptr;
AudioPlayer *CMirrorAndroid::m_audioPlayer = nullptr;

namespace {

constexpr int kMirrorAudioPlayerType = 6;
constexpr int kDelayMs = 500;
constexpr int kMaxSenders = 3;
constexpr int kQrModulePixels = 4;
const char kPagePath[] = "/client/lumetrascreen/index.html?key=";

int sealMessage(char *buffer, uint bufferSize, uint bodyLength, uint commandCode, quint64 uid, uint sequence)
{
    return int(Message::EncrptMessageInPlace(commandCode, uid, sequence, reinterpret_cast<uchar *>(buffer),
                                             bodyLength, bufferSize));
}

bool openMessage(char *data, uint length)
{
    return Message::DecrptMessageAll(reinterpret_cast<uchar *>(data), length);
}

bool openMessagePart(char *data, uint length, short keyIndex)
{
    return Message::DecrptMessage(reinterpret_cast<uchar *>(data), length, MessageCipher::Xxtea, keyIndex);
}

int mirrorDelay()
{
    return kDelayMs;
}

// With the key table the receiver takes sealed messages only; without it
// neither side seals, and plain messages are all there is.
void installCodecHooks()
{
    const bool keys = MessageCipher::hasKeys();
    VyoMediaProtocol::setAirPlayEncryptCallback(keys ? sealMessage : nullptr);
    VyoMediaProtocol::setAirPlayDecryptCallback(keys ? openMessage : nullptr);
    VyoMediaProtocol::setAirPlayDecryptPartCallback(keys ? openMessagePart : nullptr);
    VyoMediaProtocol::setGetDelayCallback(mirrorDelay);
}

QImage loadMirrorPlaceholder()
{
    const bool chinese = VyoSettings::instance(QString())->getTempLang() == QLatin1String("zh");
    const QString path = chinese ? QStringLiteral(":/others/images/mirror_zh.png")
                                 : QStringLiteral(":/others/images/mirror_en.png");
    const QImage picture(path);
    if (picture.isNull())
        qWarning() << "CMirrorAndroid: waiting picture" << path << "does not load";
    return picture.convertToFormat(QImage::Format_RGBA8888);
}

// Loaded on first need, once per process.
const QImage &placeholder()
{
    static const QImage picture = loadMirrorPlaceholder();
    return picture;
}

} // namespace

CMirrorAndroid::CMirrorAndroid(int sceneId, int channelId, uint width, uint height, QObject *parent)
    : CFileBase(parent), m_width(width), m_height(height)
{
    m_iSceneId = sceneId;
    m_iChannelId = channelId;
    if (!m_audioPlayer) {
        m_audioPlayer = CreateAudioPlayer(kMirrorAudioPlayerType, QString(), 1.0, nullptr, 0, false, false);
        if (m_audioPlayer) {
            const quint64 userId = VyoEngine::CoreEngine::instance()->getUserId();
            m_audioPlayer->setUserInfo(QString::number(userId), sceneId, channelId & 0xFF);
        }
    }
    installCodecHooks();
    startMirrorAndroid();
    m_bEnableAirSettings = SettingsDataManager::Instance()->isEnableAirSettings();
}

CMirrorAndroid::~CMirrorAndroid() = default;

void CMirrorAndroid::startMirrorAndroid()
{
    const VyoEngine::CoreEngine *session = VyoEngine::CoreEngine::instance();
    VyoAirPlayerInitParams params;
    params.channelId = quint8(m_iChannelId & 0xFF);
    params.sceneId = m_iSceneId;
    params.userId = session->getUserId();
    params.width = quint16(m_width);
    params.height = quint16(m_height);
    params.account = session->getStudioAccountId();
    params.useUdp = 0;
    params.maxSenders = kMaxSenders;
    params.ownerAccount = params.account;
    params.randomPorts = 1;
    if (!m_airPlayer) {
        m_airPlayer = new VyoAirPlayer(params);
        connect(m_airPlayer, &VyoAirPlayer::serverStarted, this, &CMirrorAndroid::onServerStarted);
        connect(m_airPlayer, &VyoAirPlayer::netAdaperInfoNotify, this, &CMirrorAndroid::onNetAdaperNotify);
        m_airPlayer->initialize();
        openAudio();
    }
    connect(m_airPlayer, &VyoAirPlayer::connectionAddedNotify, this, &CMirrorAndroid::onNewconnection);
    connect(m_airPlayer, &VyoAirPlayer::started, this, &CMirrorAndroid::onStarted);
    connect(m_airPlayer, &VyoAirPlayer::connectionRemovedNotify, this, &CMirrorAndroid::onStopped);
    connect(m_airPlayer, &VyoAirPlayer::error, this, &CMirrorAndroid::onError);
}

bool CMirrorAndroid::startCapture()
{
    {
        QMutexLocker lock(&m_lock);
        m_picture = QImage();
    }
    if (!m_airPlayer)
        return true;
    openFrames();
    VyoAirPlayerOutputParams output;
    output.width = quint16(m_width + 1);
    output.height = quint16(m_height + 1);
    output.keepAspect = 1;
    m_airPlayer->changeOutput(output);
    return true;
}

bool CMirrorAndroid::stopCapture()
{
    dropPicture();
    return true;
}

bool CMirrorAndroid::getImg(QImage &out)
{
    const QImage &waiting = placeholder();
    QMutexLocker lock(&m_lock);
    m_bSourceError = m_picture.isNull();
    out = m_bSourceError ? waiting : m_picture;
    return true;
}

void CMirrorAndroid::changeOutput(int width, int height, const QRect &visible)
{
    Q_UNUSED(visible)
    QMutexLocker lock(&m_lock);
    m_output = QSize(width, height);
}

const QString &CMirrorAndroid::url() const
{
    return m_url;
}

const QImage &CMirrorAndroid::qrCode() const
{
    return m_qrCode;
}

ushort CMirrorAndroid::controlPort() const
{
    return m_ctrlPort;
}

void CMirrorAndroid::restartMirrorAndroid()
{
    if (m_airPlayer) {
        m_airPlayer->deleteLater();
        m_airPlayer = nullptr;
    }
    startMirrorAndroid();
}

bool CMirrorAndroid::openAudio()
{
    if (!m_audioPlayer)
        return false;
    return m_audioPlayer->openOutput() == 0;
}

void CMirrorAndroid::closeAudio()
{
    if (m_audioPlayer)
        m_audioPlayer->closeOutput();
}

void CMirrorAndroid::releaseServer()
{
    if (m_airPlayer) {
        m_airPlayer->deleteLater();
        m_airPlayer = nullptr;
    }
    if (m_audioPlayer) {
        m_audioPlayer->closeOutput();
        m_audioPlayer->deleteLater();
        m_audioPlayer = nullptr;
    }
}

void CMirrorAndroid::stopListening()
{
    if (m_airPlayer)
        m_airPlayer->stopListening();
}

VyoAirPlayer *CMirrorAndroid::receiver()
{
    return m_airPlayer;
}

QString CMirrorAndroid::pageKey(const QString &address, ushort ctrlPort, ushort dataPort)
{
    QByteArray key;
    const QStringList parts = address.split(QLatin1Char('.'));
    for (const QString &part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok);
        key.append(char(ok ? value & 0xFF : 0));
    }
    for (const ushort port : {ctrlPort, dataPort}) {
        key.append(char(port >> 8));
        key.append(char(port & 0xFF));
    }
    return QString::fromLatin1(key.toBase64(QByteArray::Base64UrlEncoding));
}

QSize CMirrorAndroid::storedSize(const QSize &picture, const QSize &output, bool fill)
{
    if (output.width() <= 0 || output.height() <= 0 || picture.isEmpty())
        return picture;
    double widthFactor = 1.0;
    double heightFactor = 1.0;
    if (output.width() < picture.width())
        widthFactor = double(output.width()) / picture.width();
    if (output.height() < picture.height())
        heightFactor = double(output.height()) / picture.height();
    const double factor = qMin(1.0, fill ? qMax(widthFactor, heightFactor) : qMin(widthFactor, heightFactor));
    if (factor >= 1.0)
        return picture;
    // A sliver of a picture keeps at least one pixel per side.
    return QSize(qMax(1, int(picture.width() * factor)), qMax(1, int(picture.height() * factor)));
}

void CMirrorAndroid::ImageCapture(const QImage &picture)
{
    if (picture.isNull()) {
        qWarning() << "CMirrorAndroid: the receiver handed over an empty picture";
        return;
    }
    QSize output;
    {
        QMutexLocker lock(&m_lock);
        if (!m_receiving)
            return;
        output = m_output;
    }
    const QSize size = storedSize(picture.size(), output, m_bEnableAirSettings);
    // Always a copy of its own, never the receiver's buffer.
    const QImage stored = size == picture.size()
        ? picture.copy()
        : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QMutexLocker lock(&m_lock);
    if (m_receiving)
        m_picture = stored;
}

void CMirrorAndroid::onStarted()
{
    qInfo() << "mirror android started";
    openFrames();
    emit AndroidMirrorStart();
}

void CMirrorAndroid::onNewconnection(VyoAirPlayerSenderConnectionInfo info)
{
    if (m_airPlayer)
        m_airPlayer->requestScreenProjection(info.sessionId);
}

void CMirrorAndroid::onServerStarted(ushort tcp_ctrl_port, ushort udp_data_port)
{
    qInfo() << "server started ";
    m_ctrlPort = tcp_ctrl_port;
    const QString address = VyoUtils::getAccessLocalAddress();
    if (address.isEmpty()) {
        emit AndroidMirrorError();
        qInfo() << "server started error , no network";
        return;
    }
    m_url = VyoUtils::getDomainUrl(true) + QLatin1String(kPagePath) + pageKey(address, tcp_ctrl_port, udp_data_port);
    qInfo().noquote() << m_url;
}

void CMirrorAndroid::onStopped()
{
    qInfo() << "mirror android stopped";
    dropPicture();
}

void CMirrorAndroid::onError(_VyoCameraError error)
{
    qInfo() << "mirror android error " << int(error);
    if (error == VyoCameraErrorSenderLost || error == VyoCameraErrorBadMessage) {
        dropPicture();
        return;
    }
    onStopped();
    emit AndroidMirrorError();
}

// One web-service client per source, reused for every report.
void CMirrorAndroid::onNetAdaperNotify(QString info)
{
    if (!m_webClient) {
        m_webClient = VyoEngine::WebProxyEngine::createInstance(this);
        connect(m_webClient, &VyoEngine::WebProxyEngine::sigMirrorCode, this, &CMirrorAndroid::onMirrorCode);
    }
    const QMap<QString, QVariant> params{{QStringLiteral("clientUuid"), VyoUtils::getMachineUniqueFlag()},
                                         {QStringLiteral("clientData"), info}};
    m_webClient->requestMirrorCode(params);
}

void CMirrorAndroid::onMirrorCode(QString code)
{
    const QJsonValue data = QJsonDocument::fromJson(code.toUtf8()).object().value(QStringLiteral("data"));
    const QString screenCode = data.toObject().value(QStringLiteral("screenCode")).toString();
    if (data.isNull() || data.isUndefined() || screenCode.isEmpty()) {
        qWarning() << "CMirrorAndroid: the web service gave no mirror code";
        onStopped();
        emit AndroidMirrorError();
        return;
    }
    m_url += QStringLiteral("&code=") + screenCode;
    if (m_airPlayer)
        emit m_airPlayer->sigSetCodeNum(screenCode);
    m_qrCode = QImage::fromData(VyoUtils::genQrCode(m_url, kQrModulePixels, Qt::black));
    emit AndroidMirrorRefresh();
}

void CMirrorAndroid::dropPicture()
{
    QMutexLocker lock(&m_lock);
    m_receiving = false;
    m_picture = QImage();
    if (m_airPlayer)
        disconnect(m_airPlayer, &VyoAirPlayer::imageReady, this, &CMirrorAndroid::ImageCapture);
}

void CMirrorAndroid::openFrames()
{
    QMutexLocker lock(&m_lock);
    if (!m_airPlayer)
        return;
    m_receiving = true;
    connect(m_airPlayer, &VyoAirPlayer::imageReady, this, &CMirrorAndroid::ImageCapture, Qt::UniqueConnection);
}
