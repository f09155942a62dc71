#include "FileCamera.h"

#include "FfmpegCameraSource.h"
#include "SyntheticCameraSource.h"

#include <QFileInfo>

namespace {

constexpr const char *kVariable = "OCUVI_FILE_CAMERA";
const QString kPatternKeyword = QStringLiteral("pattern");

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

bool FileCamera::isNamed()
{
    return !named().isEmpty();
}

VyoAVDeviceInfo FileCamera::listed()
{
    const QString value = named();
    VyoAVDeviceInfo device;
    device.deviceId = QString::fromLatin1(kDeviceName);
    if (value == kPatternKeyword) {
        device.deviceName = QStringLiteral("Pattern camera");
        return device;
    }
    const QString path = absolutePath(value);
    device.deviceName = QStringLiteral("File camera (%1)").arg(QFileInfo(path).fileName());
    const std::unique_ptr<FfmpegCameraSource> probe = FfmpegCameraSource::file(path);
    if (!probe->open())
        device.unavailable = probe->failure();
    return device;
}

std::unique_ptr<CameraSource> FileCamera::makeSource(QSize size, int fps)
{
    const QString value = named();
    if (value == kPatternKeyword)
        return std::make_unique<SyntheticCameraSource>(kDeviceName, size, fps);
    return FfmpegCameraSource::file(absolutePath(value));
}
