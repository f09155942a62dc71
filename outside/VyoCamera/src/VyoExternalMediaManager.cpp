#include "VyoExternalMediaManager.h"

#include "AudioPlayer.h"
#include "DeviceNames.h"
#include "EngineContext.h"
#include "FileCamera.h"
#include "MediaEditor.h"
#include "SyntheticCameraRegistry.h"
#include "platform/V4l2Device.h"

#include <QCoreApplication>
#include <QDebug>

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
    callbacks.defaultOutputChanged = [this] { m_engine->outputListeners().call(); };
    m_engine = std::make_unique<EngineContext>(std::move(callbacks));
    m_editor = std::make_unique<MediaEditor>();
    m_fileCamera = std::make_unique<FileCamera>([this] { reportVideoDeviceChange(false); });
}

VyoExternalMediaManager::~VyoExternalMediaManager() = default;

EngineContext &VyoExternalMediaManager::engine()
{
    return *m_engine;
}

namespace {

// A driver may report no card name: the presenter still needs a name to
// tell cameras apart, so the node's own stands in.
QString shownCameraName(const QString &card, const QString &node)
{
    const QString trimmed = card.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    return QStringLiteral("Camera %1").arg(node.section(QLatin1Char('/'), -1));
}

} // namespace

int VyoExternalMediaManager::listVideoDevices(QList<VyoAVDeviceInfo> &out)
{
    ++m_listCount;
    out.clear();
    const QVector<V4l2Device::CaptureNode> nodes = V4l2Device::captureNodes();
    for (const V4l2Device::CaptureNode &node : nodes)
        out.append({DeviceNames::deviceId(node.node), shownCameraName(node.card, node.node), QString()});
    for (const SyntheticCameraRegistry::ListedDevice &device : SyntheticCameraRegistry::instance().listed()) {
        const QString name = QString::fromUtf8(device.name);
        out.append({name, shownCameraName(device.card, name), QString()});
    }
    if (FileCamera::isNamed())
        out.append(m_fileCamera->listed());
    qInfo() << "VyoExternalMediaManager: found" << out.size() << "video capture devices";
    return out.size();
}

bool VyoExternalMediaManager::isFileCameraName(const QString &name)
{
    return FileCamera::isOwnName(name);
}

void VyoExternalMediaManager::reportVideoDeviceChange(bool added)
{
    QMetaObject::invokeMethod(this, [this, added] { emit VideoDeviceChangedSig(added); }, Qt::AutoConnection);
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

void VyoExternalMediaManager::setAudioClock(AudioClock *clock)
{
    m_engine->setClock(clock);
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
