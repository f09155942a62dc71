#pragma once

#include "VyoPainterBase/model/itemData/BaseItemData.h"

#include <QPointer>

namespace VyoPainterBase {

class ItemViewVideo;
class UtilsPixmapMngr;
class VyoPixmapHelper;

// A video of the host's file store placed on the board (item type 212): a
// card with its cover, a play icon and the duration. Its attached data of
// kind 3 is a JSON object whose "homework" object names the file id, the
// address and the cover. The eraser leaves it. Interface thread only.
class ItemDataVideo : public BaseItemData
{
    Q_OBJECT

public:
    // The record's duration is a quint16: longer videos are stored as this.
    static constexpr int kMaxRecordDuration = 65535;
    static constexpr quint8 kSourceKindJson = 3;

    ItemDataVideo(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                  const QVector<qreal> &dashPattern);
    ~ItemDataVideo() override;

    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    QVector<ContourPointPair> getContourPoints() const override { return {}; }
    // The card's top-left and bottom-right corners.
    QVector<VyoXTabletPoint> getPoints() const override;

    // The holder of the cover; the item deletes it.
    void setPixmapHelper(VyoPixmapHelper *helper);
    // The card at the place and size, finished at once; the cover is asked
    // for when the item has a picture holder.
    void setMediaInfo(QPointer<UtilsPixmapMngr> pictures, const QPointF &place, double width, double height,
                      int duration, const QByteArray &fileName, quint8 flag, quint8 sourceKind,
                      const QByteArray &extra);
    // The file's details from the host's answer, and its cover.
    void setSource(QPointer<UtilsPixmapMngr> pictures, const QString &url, const QString &fileName,
                   const QString &thumbnail, int duration);
    void requestCover(QPointer<UtilsPixmapMngr> pictures, const QString &url);
    // Shows the downloaded cover.
    void applyCover();

    QString getFileId() const { return m_fileId; }
    QString getUrl() const { return m_url; }
    QString getThumbnail() const { return m_thumbnail; }
    QByteArray getFileName() const { return m_fileName; }
    int getSourceValue() const { return m_duration; }
    quint8 getMediaFlag() const { return m_flag; }
    quint8 getSourceKind() const { return m_sourceKind; }
    // {"homework":{"fileID":..,"thumbnail":..,"url":..}}, compact.
    QByteArray toJson() const;
    ItemViewVideo *videoView() const;

private:
    QPointer<VyoPixmapHelper> m_pixmapHelper;
    QString m_thumbnail;
    QByteArray m_fileName;
    QString m_fileId;
    int m_duration = 0;
    quint8 m_flag = 0;
    quint8 m_sourceKind = kSourceKindJson;
    QString m_url;
    QPointF m_startPos;
};

} // namespace VyoPainterBase
