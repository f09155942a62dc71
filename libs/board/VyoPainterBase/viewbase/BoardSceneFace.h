#pragma once

#include <QByteArrayList>
#include <QPointer>
#include <QString>

class QGraphicsScene;

namespace VyoPainterBase {

class BoardControl;
class ItemDataSkin;
class VyoController;
class VyoDataMngr;

// The board's scene as the view's document, skin, remote-data, content
// command, export and drawing helpers reach it, so they need not include
// the scene. Interface thread only.
class BoardSceneFace
{
public:
    virtual ~BoardSceneFace() = default;

    virtual QGraphicsScene *graphicsScene() = 0;
    virtual QPointer<VyoController> getController() const = 0;
    virtual BoardControl *getBoardControl() const = 0;
    virtual QPointer<VyoDataMngr> getDataMngr() const = 0;
    virtual QString getName() const = 0;
    virtual int getBoardType() const = 0;
    virtual void setName(const QString &name, int boardType) = 0;
    virtual void setOnline(bool online) = 0;
    virtual bool isOnline() const = 0;
    virtual void setShowMenuWhenInsertText(bool show) = 0;
    virtual bool isShowMenuWhenInsertText() const = 0;
    virtual ItemDataSkin *getSkinItemData() const = 0;
    virtual quint64 getSentDataCount() const = 0;
    virtual void addRemoteData(const QString &name, const QByteArrayList &blocks, bool isRealTimeData) = 0;
    virtual void readEdsData(const QByteArray &data) = 0;
    virtual void resetForReceivedData() = 0;
    virtual void startProcessEntryClassroom(bool showProgress) = 0;
    virtual void setRemoteDataLoading() = 0;
    virtual int getModifiedCount() const = 0;
    virtual void copySelection() = 0;
    virtual void paste() = 0;
};

} // namespace VyoPainterBase
