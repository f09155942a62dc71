#pragma once

#include "VyoPainterBase/model/itemData/BaseItemData.h"
#include "VyoPainterBase/model/utils/VyoPixmapHelper.h"

#include <QJsonObject>
#include <QPointer>

namespace VyoPainterBase {

class BoardControl;
class VyoWebProxy;

// The board's background picture: embedded in the board document or
// fetched by its cloud address through the picture manager, with the file
// id as the fallback the host's web service resolves. Writes no record of its
// own (the document header carries it). GUI thread.
class ItemDataSkin : public BaseItemData
{
    Q_OBJECT

public:
    // What the skin asks of its view.
    class View
    {
    public:
        virtual void setRect(const QRectF &rect) = 0;

    protected:
        ~View() = default;
    };

    // How the description's picture travels (low byte of the mode).
    enum SkinMode : int {
        SkinModeEmbedded = 0,
        SkinModeCloud = 3,
    };

    ItemDataSkin(int itemType, const VyoXUuid &id, int zValue, int lineWidth, const QColor &color,
                 const QVector<qreal> &dashPattern);
    ~ItemDataSkin() override;

    void updateGeometry() override {}
    // Kept only: the view turns the picture when it paints.
    void setRotation(double degrees) override;

    // Size and place; position and origin stay.
    void setGeometry(const QPointF &topLeft, double width, double height);
    // Gives a holder without picture data an empty one.
    void setPixmapHelper(VyoPixmapHelper *helper);
    VyoPixmapHelper *getPixmapHelper() const { return m_pixmapHelper.data(); }
    // Reads the description ("cosFile" with "url" and "host", else
    // "homework" with "url" and "fileID") and fetches or stores the picture.
    void applySkinInfo(QPointer<BoardControl> controller, int mode, QByteArray skinInfo);
    QJsonObject toJson() const;
    QString getUrl() const { return m_url; }
    QString getFileId() const { return m_fileId; }

private:
    void onDownloadFinished(VyoPainterBase::VyoXUuid id, bool ok);
    void onFileUrlByFileId(const QString &fileId, const QString &url);
    VyoWebProxy *webProxy();
    // Sets the holder's source and starts its download.
    void fetch(const QString &url);
    void askForFileUrl();

    QPointer<VyoPixmapHelper> m_pixmapHelper;
    QPointer<VyoWebProxy> m_webProxy;
    QString m_url;
    QString m_fileId;
    QPointer<BoardControl> m_controller;
};

} // namespace VyoPainterBase
