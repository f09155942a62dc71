#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <memory>

namespace VyoPainterBase {

class PixHelperBase;

// The decoded pictures of the process by cloud address, so that items of
// every board that show one address share one picture. Made on first use
// and kept for the process. GUI thread only (boards share it).
class UtilsPix2CosPool : public QObject
{
public:
    static UtilsPix2CosPool &instance();

    std::shared_ptr<PixHelperBase> getSharedData(const QString &cosUrl) const { return m_pixHelpers.value(cosUrl); }
    void addSharedData(const QString &cosUrl, std::shared_ptr<PixHelperBase> data);
    // One user less; below one the address's entry goes.
    void releaseSharedData(const QString &cosUrl, const std::shared_ptr<PixHelperBase> &data);

private:
    UtilsPix2CosPool() = default;

    QMap<QString, std::shared_ptr<PixHelperBase>> m_pixHelpers;
};

} // namespace VyoPainterBase
