/*
 * Turns the value of an environment variable into a camera: a generated pattern or a looping video
 * file. Listing the camera starts a trial open on a separate thread, once for each newly seen
 * value, and later listings show what it found. The source itself is made from the variable as it
 * stands at that moment, without waiting for the check.
 */
#include "FileCamera.h"

#include "FfmpegCameraSource.h"
#include "SyntheticCameraSource.h"

#include <QFileInfo>

namespace {

constexpr const char *kVariable = "OCUVI_FILE_CAMERA";
const QString kPatternKeyword = QStringLiteral("pattern");
const QString kPatternName = QStringLiteral("Pattern camera");
const QString kFileNameStart = QStringLiteral("File camera (");

QString named()
{
    return QString::fromLocal8Bit(qgetenv(kVariable)).trimmed();
}

QString absolutePath(const QString &value)
{
    return value.isEmpty() ? QString() : QFileInfo(value).absoluteFilePath();
}

} // namespace

const QByteArray FileCamera::kDeviceName = QByteArrayLiteral("file-camera");

FileCamera::FileCamera(std::function<void()> refused)
    : m_refused(std::move(refused))
{
}

FileCamera::~FileCamera()
{
    // The check uses this object's members, and destroying a thread that is still joinable would
    // end the program.
    if (m_checker.joinable())
        m_checker.join();
}

bool FileCamera::isNamed()
{
    return !named().isEmpty();
}

bool FileCamera::isOwnName(const QString &name)
{
    return name == kPatternName || (name.startsWith(kFileNameStart) && name.endsWith(QLatin1Char(')')));
}

VyoAVDeviceInfo FileCamera::listed()
{
    const QString value = named();
    VyoAVDeviceInfo device;
    device.deviceId = QString::fromLatin1(kDeviceName);
    if (value == kPatternKeyword) {
        device.deviceName = kPatternName;
        return device;
    }
    const QString path = absolutePath(value);
    device.deviceName = kFileNameStart + QFileInfo(path).fileName() + QLatin1Char(')');
    {
        // This lock must end before the join below: check() takes the same mutex to store its
        // result, so joining while holding it would deadlock.
        QMutexLocker lock(&m_mutex);
        if (value == m_value) {
            device.unavailable = m_unavailable;
            return device;
        }
        m_value = value;
        m_unavailable.clear();
    }
    // The earlier check reads a plain file or nothing: it ends soon.
    if (m_checker.joinable())
        m_checker.join();
    m_checker = std::thread([this, value, path] { check(value, path); });
    return device;
}

void FileCamera::check(const QString &value, const QString &path)
{
    const std::unique_ptr<FfmpegCameraSource> probe = FfmpegCameraSource::file(path);
    QString failure;
    if (!probe->open())
        failure = probe->failure().isEmpty() ? QStringLiteral("it cannot be opened") : probe->failure();
    {
        QMutexLocker lock(&m_mutex);
        // Another value was named while this check ran, so its result must not be shown for the
        // new one.
        if (value != m_value)
            return;
        m_unavailable = failure;
    }
    // Called with the mutex released, as listed() takes it too.
    if (!failure.isEmpty())
        m_refused();
}

std::unique_ptr<CameraSource> FileCamera::makeSource(QSize size, int fps)
{
    const QString value = named();
    if (value == kPatternKeyword)
        return std::make_unique<SyntheticCameraSource>(kDeviceName, size, fps);
    return FfmpegCameraSource::file(absolutePath(value));
}
