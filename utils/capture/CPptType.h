#pragma once

#include "CFileBase.h"

#include <QImage>
#include <QJsonObject>
#include <QRect>
#include <QSize>
#include <QString>

class PPTWebview;
class QWidget;

// The source of a channel that shows a slide package from the content service.
// The slides play in an off-screen view owned by the source; page requests
// made before the player reports its first page wait for that report.
class CPptType : public CFileBase
{
    Q_OBJECT

public:
    CPptType(int sceneId, int channelId, QWidget *parent = nullptr);
    ~CPptType() override;

    bool load(QString path, bool snapshot) override;
    bool getImg(QImage &out) override;
    QRect getImgRect() override;

    void turntoNext();
    void turntoPre();
    void turntoPage(unsigned page);
    void animationClick(int x, int y);
    void animationMove(int x, int y);
    void resize(QSize size);
    int currentPage();

signals:
    void sigSnapShotFinished(const QString &strFileId, const QString &page, const QImage &image);
    void playVideo(const QString &videoJson);
    void pageChanged(int page);

public slots:
    void slotPageChanged(int page);

protected:
    // Takes ownership of view.
    CPptType(int sceneId, int channelId, PPTWebview *view);

private:
    bool load(const QString &path, const QJsonObject &description, const QString &kind, bool snapshot);
    void openH5pptV10File(const QString &entry);
    void openIpptFile(QString entry, const QString &playVersion, bool snapshot);

    PPTWebview *m_pView = nullptr;
    int m_iSlideWidth = 0;
    int m_iSlideHeight = 0;
    int m_iPendingPage = -1;
    bool m_bFirstPageSeen = false;
};
