/*
 * Looks pictures up by address in one map, while the use count carried by each picture decides
 * when its entry goes.
 */
#include "UtilsPix2CosPool.h"

#include "VyoPainterBase/model/utils/PixHelperBase.h"

namespace VyoPainterBase {

UtilsPix2CosPool &UtilsPix2CosPool::instance()
{
    static UtilsPix2CosPool *pool = new UtilsPix2CosPool;
    return *pool;
}

void UtilsPix2CosPool::addSharedData(const QString &cosUrl, std::shared_ptr<PixHelperBase> data)
{
    // An entry already stored under the address is replaced.
    m_pixHelpers.insert(cosUrl, std::move(data));
}

void UtilsPix2CosPool::releaseSharedData(const QString &cosUrl, const std::shared_ptr<PixHelperBase> &data)
{
    if (!data)
        return;
    data->decreaseUseCount();
    if (data->getUseCount() < 1)
        m_pixHelpers.remove(cosUrl);
}

} // namespace VyoPainterBase
