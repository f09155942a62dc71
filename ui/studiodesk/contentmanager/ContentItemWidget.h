#pragma once

#include "studiodesk/SourceData.h"

#include <QImage>
#include <QString>
#include <QWidget>

class ContentItemTagWidget;
class EpisodeInfoManager;
class CustomImageNodeWidget;

// One source tile of a content area: the thumbnail, the name chip and the
// selection frame. Clicks become requests to the area; live pictures of
// running sources arrive through the hub; the play position of a media file
// and the page of a document are kept here and written back to the scenario
// by saveSourceStatus.
class ContentItemWidget : public QWidget
{
    Q_OBJECT

public:
    ContentItemWidget(const QString &sceneId, const QString &channelId, const SourceData &source,
                      EpisodeInfoManager *store, QWidget *parent);
    ~ContentItemWidget() override;

    void saveSourceStatus();
    SourceData sourceData() const { return m_sourceData; }
    QString sourceId() const { return m_sourceData.sourceId; }
    void setLostState(bool bLost);
    bool isLost() const { return m_bLost; }
    void setSelectedState(bool bSelected);
    bool isSelectedState() const { return m_bSelected; }
    bool containsGlobalPoint(const QPoint &globalPos) const;

    // The suffix of the placeholder pictures for an interface language:
    // "cn" for the Chinese interfaces, "en" for every other, which keeps a
    // language without pictures of its own from showing nothing.
    static QString pictureLanguage(const QString &interfaceLanguage);
    // The placeholder of a source kind, empty for kinds whose first picture is
    // their own file.
    static QString placeholderPath(const SourceData &source, const QString &language);
    // The kind of a source in usage events: shares and mirrors by their own
    // names, every other source by its file kind.
    static QString usageTypeName(const SourceData &source);

signals:
    void signalSelectedSourceByPage(QString sourceId, int iPageNo);
    void signalSourceSelected(QString sourceId);
    void signalDeleteSource(QString sourceId);
    void signalWheelOccured();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

protected slots:
    void slotUpdateMediaDuration(QString sourceId, int duration);
    void slotUpdateMediaSliderValue(QString sourceId, int value);
    void slotPPTSourceThumbnail(QString sourceId, QImage &image, int iPageIndex);
    void slotGetMultiPageDocBaseSize(QString sourceId, int &iWidth, int &iHeight);
    void slotDeleteSource();
    void slotShowSettings();
    void slotWebCameraStateChanged(QString sceneId, QString channelId, QString sourceId, bool bLost);

private:
    void initUI();
    void initConnections();
    void showLiveThumbnail(const QString &sourceId, const QImage &image);
    void answerThumbnailRequest(const QString &channelId, const QString &sourceId);
    QString trackingName() const;

    CustomImageNodeWidget *m_pThumbNode = nullptr;
    ContentItemTagWidget *m_pTagWidget = nullptr;
    QString m_strSceneId;
    QString m_strChannelId;
    SourceData m_sourceData;
    EpisodeInfoManager *m_pStore = nullptr;
    int m_iSourceType = 0;
    bool m_bLost = false;
    int m_iDocBaseWidth = 0;
    int m_iDocBaseHeight = 0;
    bool m_bSelected = false;
    qint64 m_llMediaDuration = 0;
    QString m_strResFolder;
};
