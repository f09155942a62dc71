#pragma once

#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QByteArray>
#include <QImage>

namespace VyoPainterBase {

// An image pasted onto the board (operate type 51): the image and, when the
// source had them, its encoded bytes.
class OperateDataInsertImage : public OperateDataBase
{
    Q_OBJECT

public:
    OperateDataInsertImage(const OperateParams &params, int option);

    void setImage(const QImage &image, const QByteArray &imageData);
    QImage getImage() const { return m_image; }
    QByteArray getImageData() const { return m_imageData; }

private:
    QImage m_image;
    QByteArray m_imageData;
};

} // namespace VyoPainterBase
