#pragma once

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QJsonObject>

namespace VyoPainterBase {

// What audio clips and video cards share: the file's description, the box
// they are placed in and their record. Attached data of kind 3 is a JSON
// object whose "homework" object names the file id and its address.
class ItemDataMedia : public BaseItemData
{
    Q_OBJECT

public:
    // The record's duration is a quint16: longer media are stored as this.
    static constexpr int kMaxRecordDuration = 65535;
    static constexpr quint8 kSourceKindJson = 3;

    using BaseItemData::BaseItemData;

    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    QVector<ContourPointPair> getContourPoints() const override { return {}; }
    // The box's top-left and bottom-right corners.
    QVector<VyoXTabletPoint> getPoints() const override;

    QString getFileId() const { return m_fileId; }
    QString getUrl() const { return m_url; }
    QByteArray getFileName() const { return m_fileName; }
    int getDuration() const { return m_duration; }
    quint8 getMediaFlag() const { return m_flag; }
    quint8 getSourceKind() const { return m_sourceKind; }
    // {"homework":{"fileID":..,"url":..}} and what a kind adds, compact.
    QByteArray toJson() const;

protected:
    // Stores the fields and places the box; the "homework" object of kind-3
    // data, empty when there is none (the file id and url then stay).
    QJsonObject takeMediaInfo(const QPointF &place, double width, double height, int duration,
                              const QByteArray &fileName, quint8 flag, quint8 sourceKind, const QByteArray &extra);
    void takeSource(const QString &url, const QString &fileName, int duration);
    QRectF mediaBox() const;
    // Further keys of the homework description.
    virtual void addHomeworkKeys(QJsonObject &homework) const { Q_UNUSED(homework) }

private:
    QByteArray m_fileName;
    QString m_fileId;
    int m_duration = 0;
    quint8 m_flag = 0;
    quint8 m_sourceKind = kSourceKindJson;
    QString m_url;
    QPointF m_startPos;
};

} // namespace VyoPainterBase
