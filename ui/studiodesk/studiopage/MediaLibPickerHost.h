#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ChannelUsherHost;
class MediaLibFileSelectWid;
class QWidget;

// The studio page's media-library picker: one window, made on the first
// request with the page as parent, shown again for every later one. A
// confirmed file goes to the area that asked, or to the add-source guide
// when the pick is for a new area.
class MediaLibPickerHost : public QObject
{
    Q_OBJECT

public:
    MediaLibPickerHost(QWidget *page, ChannelUsherHost *guides);

    MediaLibFileSelectWid *picker() const;
    // Remembers whom the pick is for, then shows, activates and raises the picker.
    void show(bool bNewChannel, const QString &channelID);
    // Hands a confirmed file to the area or the guide.
    void handOver(const QString &strFilePath);

private:
    void createMediaLibSelectWid();

    QWidget *m_pPage = nullptr;
    ChannelUsherHost *m_pGuides = nullptr;
    QPointer<MediaLibFileSelectWid> m_pPicker;
    bool m_bMediaLibNewChannel = false;
    QString m_strMediaLibChannelId;
};
