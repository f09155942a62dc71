#pragma once

#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QPointer>

namespace VyoPainterBase {

// A picture on the board (item type 4). Its picture lives in the holder the
// board's picture manager keeps for the item id; the item asks the holder
// to go when it goes. It relays the progress of a background removal to its
// view. The homework marks derive from it and draw a fixed picture instead.
// GUI thread.
class ItemDataPixmap : public BaseItemData
{
    Q_OBJECT

public:
    // What a picture asks of its view: its place and the background removal's
    // progress or failure.
    class PictureView
    {
    public:
        virtual void setPictureRect(const QRectF &rect) = 0;
        virtual void startMatting() = 0;
        virtual void setDisplayState(bool succeeded, int progress) = 0;
        virtual int getMattingProgress() const = 0;
        virtual bool hasMattingOverlay() const = 0;

    protected:
        ~PictureView() = default;
    };

    // What a mark (a fixed picture of its own) asks of its view.
    class MarkView
    {
    public:
        virtual void setPictureRect(const QRectF &rect) = 0;
        virtual void setImagePath(const QString &path) = 0;

    protected:
        ~MarkView() = default;
    };

    // How a record stores the picture.
    enum PixmapKind : quint8 {
        PixmapKindEmbedded = 0,
        PixmapKindCloud = 2,
        PixmapKindCloudCopy = 3,
        PixmapKindStamp = 4,
        PixmapKindCloudSaved = 10,
    };
    // The save flag under which a picture is written by its address when it
    // has one, else by its bytes.
    static constexpr int kSaveFlagByAddress = 3;

    ItemDataPixmap(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                   const QVector<qreal> &dashPattern);
    ~ItemDataPixmap() override;

    // The two samples' box turned by the rotation about its centre.
    QRectF boundingRect() const override;
    void writeData(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight) override;
    void updateGeometry() override;
    bool isPixmap() const override { return true; }
    QVector<ContourPointPair> getContourPoints() const override;
    QVector<VyoXTabletPoint> getPoints() const override;

    virtual quint8 getPixmapKind() const { return m_pixmapKind; }
    virtual void setStampCode(uchar code) { m_stampCode = code; }
    virtual quint8 getStampCode() const { return m_stampCode; }

    void setGeometry(const QPointF &topLeft, double width, double height);
    void setPixmapHelper(VyoPixmapHelper *helper);
    VyoPixmapHelper *getPixmapHelper() const { return m_pixmapHelper.data(); }
    void setPixmapKind(uchar kind) { m_pixmapKind = kind; }
    // Mode 0: the holder's bytes; 1: re-encoded no wider than shown; 2: no
    // wider than 1.5 times shown; other: as wide as shown.
    QByteArray getPixmapData(int mode) const;
    QByteArray getOriginData() const;
    QByteArray getPixmapJson() const;

    void startMattingProgress();
    void setDisplayState(bool succeeded, int progress);
    bool getDisplayState() const { return m_displayState; }
    int getDisplayProgress() const;
    // The view shows the rising progress or the failure box.
    bool isMattingBusy() const;

protected:
    // A mark: no holder, a fixed picture.
    struct Stamp
    {
    };
    ItemDataPixmap(Stamp, int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                   const QVector<qreal> &dashPattern);
    // The mark's picture; empty for a plain picture.
    virtual QString stampPicturePath() const { return QString(); }
    // The four leading fields of every picture record.
    void writePlacement(QDataStream &out, double pageWidth, double boardHeight);
    // A mark's record: placement, kind 4 and the code, whatever the holder.
    void writeStamp(QDataStream &out, int shapeSaveFlag, double pageWidth, double boardHeight);

private:
    quint8 m_stampCode = 0;
    quint8 m_pixmapKind = 0;
    QPointer<VyoPixmapHelper> m_pixmapHelper;
    QPointF m_anchor;
    bool m_displayState = false;
};

} // namespace VyoPainterBase
