#pragma once

#include "VyoPainterBase/model/itemData/BaseItemData.h"

namespace VyoPainterBase {

class ItemViewAudio;

// An audio clip placed on the board (item type 211): a box its view plays
// through the host's player. A clip's attached data of kind 3 is a JSON
// object whose "homework" object names the file id and its address.
class ItemDataAudio : public BaseItemData
{
    Q_OBJECT

public:
    // The record's duration is a quint16: longer clips are stored as this.
    static constexpr int kMaxRecordDuration = 65535;
    static constexpr quint8 kSourceKindJson = 3;

    ItemDataAudio(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                  const QVector<qreal> &dashPattern);

    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    QVector<ContourPointPair> getContourPoints() const override { return {}; }
    // The box's top-left and bottom-right corners.
    QVector<VyoXTabletPoint> getPoints() const override;

    void setMediaInfo(const QPointF &place, double width, double height, int duration, const QByteArray &fileName,
                      quint8 flag, quint8 sourceKind, const QByteArray &data);
    // The file information of a homework file, once it arrives.
    void setSource(const QString &url, const QString &fileName, int duration);

    QString getFileId() const { return m_fileId; }
    QString getUrl() const { return m_url; }
    QByteArray getFileName() const { return m_fileName; }
    int getDuration() const { return m_duration; }
    quint8 getAudioFlag() const { return m_flag; }
    quint8 getSourceKind() const { return m_sourceKind; }
    // {"homework":{"fileID":..,"url":..}}, compact.
    QByteArray toJson() const;
    // Null while the clip has no view.
    ItemViewAudio *audioView() const;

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
