/*
 * Builds the paste record with the caller's option and stores image and encoded bytes together, so
 * one never outlasts the other's replacement.
 */
#include "OperateDataInsertImage.h"

namespace VyoPainterBase {

OperateDataInsertImage::OperateDataInsertImage(const OperateParams &params, int option)
    : OperateDataBase(OperateTypeInsertImage, params, option)
{
}

void OperateDataInsertImage::setImage(const QImage &image, const QByteArray &imageData)
{
    m_image = image;
    m_imageData = imageData;
}

} // namespace VyoPainterBase
