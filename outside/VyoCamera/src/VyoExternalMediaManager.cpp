#include "VyoExternalMediaManager.h"

#include "AudioPlayer.h"
#include "DeviceNames.h"
#include "EngineContext.h"
#include "MediaEditor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The card name of a V4L2 node that captures video; empty for any other node.
QString captureCardName(const QString &node)
{
    const int fd = ::open(QFile::encodeName(node).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    v4l2_capability capability = {};
    const bool queried = ::ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
    ::close(fd);
    if (!queried)
        return {};
    // Nodes of a multi-node device report their own capabilities apart.
    const quint32 caps =
        (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE))
        return {};
    const auto *card = reinterpret_cast<const char *>(capability.card);
    return QString::fromUtf8(card, int(qstrnlen(card, sizeof capability.card)));
}

// "video2" before "video10".
bool byNodeNumber(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

} // namespace

VyoExternalMediaManager *VyoExternalMediaManager::instance()
{
    static VyoExternalMediaManager manager;
    return &manager;
}

VyoExternalMediaManager::VyoExternalMediaManager()
{
    qRegisterMetaType<std::vector<QString>>("std::vector<QString>");
    // Answers and device changes are delivered on the main thread.
    if (QCoreApplication::instance())
        moveToThread(QCoreApplication::instance()->thread());
    SoundServer::Callbacks callbacks;
    callbacks.inputsChanged = [this](bool added) {
        QMetaObject::invokeMethod(this, [this, added] { emit AudioInputChangedSig(added); }, Qt::QueuedConnection);
    };
    callbacks.defaultOutputChanged = [this] { m_engine->notifyOutputChanged(); };
    m_engine = std::make_unique<EngineContext>(std::move(callbacks));
    m_editor = std::make_unique<MediaEditor>();
}

VyoExternalMediaManager::~VyoExternalMediaManager() = default;

EngineContext &VyoExternalMediaManager::engine()
{
    return *m_engine;
}

int VyoExternalMediaManager::listVideoDevices(QList<VyoAVDeviceInfo> &out)
{
    ++m_listCount;
    out.clear();
    const QDir devices(QStringLiteral("/dev"));
    QStringList nodes = devices.entryList({QStringLiteral("video*")}, QDir::System | QDir::Files);
    std::sort(nodes.begin(), nodes.end(), byNodeNumber);
    for (const QString &entry : qAsConst(nodes)) {
        const QString node = devices.filePath(entry);
        const QString card = captureCardName(node);
        if (!card.isEmpty())
            out.append({DeviceNames::deviceId(node), card});
    }
    qInfo() << "VyoExternalMediaManager: found" << out.size() << "video capture devices";
    return out.size();
}

int VyoExternalMediaManager::listCount() const
{
    return m_listCount;
}

int VyoExternalMediaManager::stopPlayerAudio()
{
    const int stopped = AudioPlayer::closeAllOutputs();
    qInfo() << "VyoExternalMediaManager::stopPlayerAudio: stopped" << stopped << "audio players";
    return 0;
}

int VyoExternalMediaManager::startPlayerAudio(int)
{
    m_engine->soundServer().connect();
    return 0;
}

qint64 VyoExternalMediaManager::getAudioRecorderMS() const
{
    return m_engine->nowUs() / 1000;
}

void VyoExternalMediaManager::listAudioInDevices(std::vector<_VyoAudioInDevInfo> &out)
{
    const QVector<_VyoAudioInDevInfo> inputs = m_engine->soundServer().listInputs();
    out.assign(inputs.begin(), inputs.end());
}

void VyoExternalMediaManager::splitVideoFiles(const QString &src, const std::vector<double> &points,
                                              const std::vector<QString> &outputs)
{
    m_editor->split(src, points, outputs, [this](int error, const std::vector<QString> &written) {
        QMetaObject::invokeMethod(
            this,
            [this, error, written] {
                if (error != 0)
                    emit splitVideoFilesError(error);
                else
                    emit splitVideoFilesFinish(written);
            },
            Qt::QueuedConnection);
    });
}

void VyoExternalMediaManager::mergeVideoFiles(const std::vector<QString> &files, const QString &dest)
{
    m_editor->merge(files, dest, [this](int error, const QString &written) {
        QMetaObject::invokeMethod(
            this,
            [this, error, written] {
                if (error != 0)
                    emit mergeVideoFilesError(error);
                else
                    emit mergeVideoFilesFinish(written);
            },
            Qt::QueuedConnection);
    });
}
