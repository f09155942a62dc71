/*
 * Presents one camera delegate as a scene source. The constructor picks the delegate from the
 * name, and the later calls are forwarded to it. The names cross over on the way: open runs the
 * delegate's startCapture, which readies its thread, and startCapture runs the delegate's open. On
 * each tick sendSingleImage lets the delegate hand over its picture, then compares the shown size
 * with the one announced before.
 */
#include "CCameraType.h"

#include "CLocalCamera.h"
#include "CWebCamera.h"

namespace {

bool startsWithAny(const QString &name, std::initializer_list<const char *> prefixes)
{
    for (const char *prefix : prefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

} // namespace

CCameraType::CCameraType(int sceneId, int channelId, QString name, const unsigned &fps, unsigned width,
                         unsigned height, QObject *parent)
    : CFileBase(parent)
{
    m_iSceneId = sceneId;
    m_iChannelId = channelId;
    // changeFinished is emitted on the refresh thread and queued to the item.
    qRegisterMetaType<int32_t>("int32_t");
    bool relayStream = false;
    if (startsWithAny(name, {"rtmp:", "https:", "rtmps:", "http:"})) {
        m_delegate = new CWebCamera(sceneId, channelId, name, fps, parent);
        relayStream = true;
    } else {
        // An rtsp name stays with CLocalCamera but can fail or start like a network stream, so its
        // error and started signals are relayed too. A plain device name gets neither connection.
        relayStream = startsWithAny(name, {"rtsp:", "rtsps:"});
        m_delegate = new CLocalCamera(sceneId, channelId, name, fps, width, height, parent);
    }
    if (relayStream) {
        connect(m_delegate, &CCameraDelegate::signalWebCameraError, this, &CCameraType::signalWebCamError);
        connect(m_delegate, &CCameraDelegate::signalWebCameraStarted, this, &CCameraType::slotWebCamStarted);
    }
    connect(m_delegate, &CCameraDelegate::cameraStateChanged, this, &CFileBase::cameraStateChanged);
}

CCameraType::~CCameraType()
{
    if (!m_delegate)
        return;
    // The source owns the delegate, whose base takes no parent, so it is closed and deleted here.
    m_delegate->close();
    delete m_delegate;
    m_delegate = nullptr;
}

bool CCameraType::open()
{
    if (m_delegate)
        m_delegate->startCapture();
    return true;
}

bool CCameraType::close()
{
    // Leaves the delegate running; stopCapture and the destructor are what close it.
    return true;
}

bool CCameraType::destroy()
{
    return true;
}

bool CCameraType::startCapture()
{
    if (m_delegate)
        m_delegate->open();
    return true;
}

bool CCameraType::stopCapture()
{
    if (m_delegate)
        m_delegate->close();
    return true;
}

bool CCameraType::reopen()
{
    return m_delegate ? m_delegate->reopen() : true;
}

bool CCameraType::sendSingleImage()
{
    if (!m_delegate)
        return true;
    m_delegate->sendFrame();
    const QSize shown = m_delegate->shownSize();
    const quint64 packed = CCameraDelegate::packedSize(shown);
    // exchange stores the new size and returns the old one in a single step. Ticks of 1280x720,
    // 1280x720 and 1920x1080 therefore emit on the first and third. An invalid size stops at the
    // first test and leaves the announced size alone.
    if (shown.isValid() && m_announcedSize.exchange(packed) != packed)
        emit changeFinished(m_iSceneId, m_iChannelId);
    return true;
}

bool CCameraType::getImg(QImage &out)
{
    return m_delegate ? m_delegate->getImg(out) : true;
}

QImage CCameraType::statusCard() const
{
    return m_delegate ? m_delegate->statusCard() : QImage();
}

QRect CCameraType::getImgRect()
{
    if (!m_delegate)
        return CFileBase::getImgRect();
    // The size comes from fetching a picture, so a placeholder's size counts while the delegate
    // gives one.
    QImage picture;
    m_delegate->getImg(picture);
    return picture.rect();
}

void CCameraType::changeOutput(int width, int height, const QRect &visible)
{
    Q_UNUSED(visible)
    if (m_delegate)
        m_delegate->changeOutput(width, height);
}

bool CCameraType::changeResolutionFps(int uiFPs, int width, int height)
{
    if (m_delegate)
        m_delegate->changeResolutionFps(uiFPs, width, height);
    return true;
}

void CCameraType::slotWebCamStarted()
{
    emit signalWebCamStarted();
}
