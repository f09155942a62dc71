#pragma once

#include "VyoPainterBase/interface/VyoXUuid.h"
#include "VyoPainterBase/model/operate/OperateDataBase.h"

#include <QByteArray>
#include <QPixmap>
#include <QPointF>
#include <QSize>
#include <QString>

namespace VyoPainterBase {

// A picture put on the board (operate type 53): an ordinary picture (source
// kind 0) or a built-in one drawn from its code alone (source kind 4), such
// as the homework marks 200, 201 and 202.
class OperateDataInsertPixmap : public OperateDataBase
{
    Q_OBJECT

public:
    OperateDataInsertPixmap(const OperateParams &params, int option);

    void setInsertInfo(const QPointF &pos, const VyoXUuid &itemId, int zValue, double width, double height);
    // Also makes the record a built-in picture (source kind 4).
    void setPictureInfo(const QPointF &pos, const VyoXUuid &itemId, int zValue, quint8 stampCode, const QSize &size);
    void setPixmap(const QPixmap &pixmap) { m_pixmap = pixmap; }
    void setImageData(const QByteArray &data) { m_imageData = data; }
    void setSourceKind(quint8 kind) { m_sourceKind = kind; }
    void setFilePath(const QString &path) { m_filePath = path; }

    QPointF getPos() const { return m_pos; }
    VyoXUuid getItemId() const { return m_itemId; }
    int getZValue() const { return m_zValue; }
    QString getFilePath() const { return m_filePath; }
    QPixmap getPixmap() const { return m_pixmap; }
    QByteArray getImageData() const { return m_imageData; }
    quint8 getSourceKind() const { return m_sourceKind; }
    quint8 getStampCode() const { return m_stampCode; }
    double getWidth() const { return m_width; }
    double getHeight() const { return m_height; }

private:
    QPointF m_pos;
    VyoXUuid m_itemId;
    int m_zValue = 0;
    QString m_filePath;
    QPixmap m_pixmap;
    QByteArray m_imageData;
    quint8 m_sourceKind = 0;
    quint8 m_stampCode = 101;
    double m_width = 0.0;
    double m_height = 0.0;
};

} // namespace VyoPainterBase
