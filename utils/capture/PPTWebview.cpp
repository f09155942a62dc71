#include "PPTWebview.h"

#include "PPTWebBridge.h"
#include "Rc4.h"
#include "VyoServicesConfig.h"
#include "VyoSettings.h"
#include "VyoUtils.h"

#include <QCefWebPage.h>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QTextCodec>
#include <QtDebug>

namespace {

const char kBootstrapScript[] =
    "(function(){console.log('start webchannel');new QWebChannel(qt.webChannelTransport, function(channel)"
    "{console.log('new webchannel success');window.myHtmlPpt = channel.objects.myHtmlPpt;%1});})()";
const char kStartPlayerCall[] = "window.myHtmlPpt.loadHtmlFinished();";
const char kSlideListScript[] = "window.myHtmlPpt.previewAndNoteInfoReady(JSON.stringify(iSplayer.slides));";
const char kSyncStatusScript[] = "syncClient.setSyncStatus('%1')";
const char kPageStatus[] =
    "{\"mouseEvent\":{\"eventType\":\"\",\"targetId\":\"\",\"eventData\":{}},\"isPlay\":true,\"progress\":[%1,0,0]}";

constexpr int kOnlinePlayer = 11;
constexpr int kPackageV10 = 10;

// The body of a single-quoted script string: ordinary texts stay as they are,
// quotes and line breaks cannot end the string early.
QString quotedBody(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return text;
}

int defaultPort(const QString &scheme)
{
    return scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
}

bool isUnder(const QUrl &page, const QUrl &base)
{
    if (!page.isValid() || !base.isValid() || base.host().isEmpty())
        return false;
    if (page.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0
        || page.host().compare(base.host(), Qt::CaseInsensitive) != 0
        || page.port(defaultPort(page.scheme())) != base.port(defaultPort(base.scheme())))
        return false;
    QString prefix = base.path(QUrl::FullyEncoded);
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    const QString path = page.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded);
    return prefix.isEmpty() || path == prefix || path.startsWith(prefix + QLatin1Char('/'));
}

QString readWebChannelScript()
{
    const QString folder = QStringLiteral("%1/html").arg(QCoreApplication::applicationDirPath());
    QFile file(QStringLiteral("%1/js/qwebchannel.js").arg(folder));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning("PPTWebview: no web-channel script at %s; slide pages get no channel", qPrintable(file.fileName()));
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

PPTWebview::PPTWebview(bool offscreen, QWidget *parent)
    : VyoWebView(offscreen, parent)
{
    m_pBridge = new PPTWebBridge(this, this);
    webPage()->setBackgroundColor(QColor(QStringLiteral("#252525")));
    connect(webPage(), &QCefWebPage::loadFinished, this, &PPTWebview::onLoadFinished);
    connect(this, &QCefWebView::sigImgReady, this, &PPTWebview::imgCapture);
    registerObject(m_pBridge, QStringLiteral("myHtmlPpt"));
    webPage()->setJavaScriptOutputEnabled(true);
    setTouchGestureEnabled(false);
}

PPTWebview::~PPTWebview() = default;

void PPTWebview::initHtml(const QString &address)
{
    const QString base = QUrl(address).adjusted(QUrl::RemoveFilename).toString();
    if (base != m_strBasePath) {
        m_strBasePath = base;
        emit basePathChanged(m_strBasePath);
    }
    qDebug() << this << QUrl(address).toString(QUrl::RemoveUserInfo) << m_iPptVersion;
    openAddress(address);
}

void PPTWebview::setPptVersion(int version)
{
    m_iPptVersion = version;
}

int PPTWebview::pptVersion() const
{
    return m_iPptVersion;
}

QString PPTWebview::basePath() const
{
    return m_strBasePath;
}

QString PPTWebview::playerScript()
{
    if (m_iPptVersion == kPackageV10) {
        if (m_strPlayerScriptV10.isEmpty())
            m_strPlayerScriptV10 = decipherPlayerScript(QStringLiteral(":/others/h5player_v10.crypt"));
        return m_strPlayerScriptV10;
    }
    if (m_strPlayerScript.isEmpty())
        m_strPlayerScript = decipherPlayerScript(QStringLiteral(":/others/h5player.crypt"));
    return m_strPlayerScript;
}

void PPTWebview::openAddress(const QString &address)
{
    load(address, QString());
}

QImage PPTWebview::capturedImage() const
{
    QMutexLocker lock(&m_imageMutex);
    return m_imgCapture;
}

int PPTWebview::currentPage() const
{
    return m_iCurrentPage;
}

bool PPTWebview::isContentPage() const
{
    const QString base = VyoUtils::getCDNUrl(false);
    return !base.isEmpty() && isUnder(pageUrl(), QUrl(base));
}

void PPTWebview::turnToPrevious()
{
    runScript(QStringLiteral("syncClient.apiNode('gotoPreviousSlide')"));
}

void PPTWebview::turnToNext()
{
    runScript(QStringLiteral("syncClient.apiNode('gotoNextSlide')"));
}

void PPTWebview::turnToNextStep()
{
    if (m_iPptVersion < kPackageV10)
        turnToNext();
    else
        turnToNextAnimation();
}

void PPTWebview::turnToPrevStep()
{
    if (m_iPptVersion < kPackageV10)
        turnToPrevious();
    else
        turnToPrevAnimation();
}

void PPTWebview::turnToPrevAnimation()
{
    runScript(QStringLiteral("syncClient.apiNode('gotoPreviousStep')"));
}

void PPTWebview::turnToNextAnimation()
{
    if (m_bAnimationRunning)
        runScript(QStringLiteral("syncClient.apiNode('gotoNextStep')"));
    else
        runScript(QStringLiteral("syncClient.apiNode('play')"));
}

void PPTWebview::turnToPage(int page)
{
    qInfo() << "turnToPage" << page << "ppt version:" << m_iPptVersion;
    if (m_iPptVersion < kPackageV10) {
        const QString status = QString::fromLatin1(kPageStatus).arg(page);
        setStatus(status);
        emit statusChanged(status);
        return;
    }
    runScript(QStringLiteral("syncClient.apiNode('gotoTargetSlide', %1)").arg(page));
}

void PPTWebview::animatePrevSlide()
{
    runScript(QStringLiteral("syncClient.apiNode('deepDo','gotoPreviousStep')"));
}

void PPTWebview::animateSlide()
{
    const QString command = m_bAnimationRunning ? QStringLiteral("pause") : QStringLiteral("play");
    runScript(QStringLiteral("syncClient.apiNode('%1')").arg(command));
}

void PPTWebview::setStatus(const QString &status)
{
    if (status.isEmpty())
        return;
    if (!m_bReady) {
        m_strCachedStatus = status;
        return;
    }
    runScript(QString::fromLatin1(kSyncStatusScript).arg(quotedBody(status)));
}

void PPTWebview::setSlidesNotesVisible(bool visible)
{
    runScript(QStringLiteral("iSplayer.slidesNotes.visible(%1)").arg(visible ? "true" : "false"));
}

void PPTWebview::setSlidesThmbsVisible(bool visible)
{
    runScript(QStringLiteral("iSplayer.slidesThmbs.visible(%1)").arg(visible ? "true" : "false"));
}

void PPTWebview::snapShotFinished(const QString &strPageInfo)
{
    if (strPageInfo.isEmpty())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(strPageInfo.toUtf8());
    if (document.isNull()) {
        qWarning("PPTWebview: a snapshot report that is not JSON is ignored");
        return;
    }
    const QJsonObject info = document.object();
    emit sigSnapShotFinished(info.value(QLatin1String("fileId")).toString(),
                             info.value(QLatin1String("index")).toString(), capturedImage());
}

void PPTWebview::loadHtmlFinished()
{
    qDebug() << this << "loadHtmlFinished";
    m_bHtmlLoaded = true;
    if (m_iPptVersion == kOnlinePlayer)
        return;
    runScript(playerScript());
    if (m_iPptVersion == kPackageV10)
        runScript(QString::fromLatin1(kSlideListScript));
}

void PPTWebview::edpSlideFinish()
{
    qDebug() << this << "edpSlideFinish";
    const double volume =
        VyoSettings::instance()->getSettings(QStringLiteral("MediaPlayer/PPT_VOLUME"), 0.5).toDouble();
    runScript(QStringLiteral("widgetCtrl.audioVolume(%1)").arg(volume));
    if (!m_strCachedStatus.isEmpty())
        runScript(QString::fromLatin1(kSyncStatusScript).arg(quotedBody(m_strCachedStatus)));
    m_bReady = true;
    emit ready();
}

void PPTWebview::getDisplayPage(int page)
{
    if (page == m_iCurrentPage)
        return;
    m_iCurrentPage = page;
    emit pageChanged(page);
}

void PPTWebview::getAnimationStates(bool running)
{
    if (running == m_bAnimationRunning)
        return;
    m_bAnimationRunning = running;
    emit animationStateChanged(running);
}

void PPTWebview::getHtmlPptStatus(const QString &statusMsg)
{
    if (!m_bReady) {
        qWarning() << "send status before ready may lead to wrong status!" << "status msg:" << statusMsg
                   << "status cached:" << m_strCachedStatus;
        return;
    }
    emit statusChanged(statusMsg);
}

void PPTWebview::imgCapture(const QImage &image)
{
    QImage converted = image.convertToFormat(QImage::Format_RGB888);
    QMutexLocker lock(&m_imageMutex);
    m_imgCapture.swap(converted);
}

void PPTWebview::onLoadFinished()
{
    if (m_iPptVersion == kOnlinePlayer)
        return;
    if (!isContentPage()) {
        qWarning("PPTWebview: %s is outside the content service; no channel scripts",
                 qPrintable(pageUrl().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)));
        return;
    }
    runScript(webChannelScript());
    runScript(QString::fromLatin1(kBootstrapScript).arg(m_bHtmlLoaded ? QString() : QString::fromLatin1(kStartPlayerCall)));
}

void PPTWebview::runScript(const QString &script)
{
    m_pBridge->runJavaScript(script);
}

QUrl PPTWebview::pageUrl() const
{
    return webPage()->url();
}

QString PPTWebview::webChannelScript()
{
    static const QString script = readWebChannelScript();
    return script;
}

QString PPTWebview::decipherPlayerScript(const QString &resource)
{
    const QByteArray key = VyoServicesConfig::load().slidePlayerScriptKey();
    if (key.isEmpty()) {
        qWarning("PPTWebview: no slide player key ([slides] playerScriptKey of %s); the player script is empty",
                 qPrintable(VyoServicesConfig::filePath()));
        return QString();
    }
    Rc4 cipher;
    cipher.setKey(key);
    const QByteArray plain = cipher.cryptFile(resource);
    QTextCodec::ConverterState state;
    const QString script = QTextCodec::codecForName("UTF-8")->toUnicode(plain.constData(), plain.size(), &state);
    if (state.invalidChars > 0) {
        qWarning("PPTWebview: %s does not decipher with the configured key; the player script is empty",
                 qPrintable(resource));
        return QString();
    }
    return script;
}
