#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class ChannelUsherHostTestAccess;
class EpisodeInfoManager;
class NewChannelUsherWidget;
class QWidget;

// The studio page's add-source guide: at most one at a time, made on the
// hub's request with the page as parent, and closed by a press outside it
// and its pop-ups or by a key on the page.
class ChannelUsherHost : public QObject
{
    Q_OBJECT

public:
    // store: where new areas go; the studio's scenario when null.
    explicit ChannelUsherHost(QWidget *page, EpisodeInfoManager *store = nullptr);

    NewChannelUsherWidget *guide() const { return m_pGuide; }
    // Makes a guide for the scene when none is open; an open one keeps its
    // scene and area ids.
    NewChannelUsherWidget *guideFor(const QString &sceneId);
    // While set (a confirmation of the page runs), presses never close the guide.
    void setKeepOpen(bool keepOpen) { m_bKeepOpen = keepOpen; }
    // A press anywhere in the studio: true when the visible guide or one of
    // its pop-ups takes it; otherwise the guide closes unless kept open.
    bool handlePress(const QPoint &globalPos);
    // A key on the studio page closes a visible guide with its pop-ups.
    void closeOnKeyPress();
    // Another AirPlay device asks to cast: accepted at once while no area
    // holds an AirPlay mirror, otherwise only when the user agrees; an
    // accepted device is announced for the area it asked for. The guide
    // stays open while the question runs.
    void answerAnotherAppleMirror(const QString &sceneId, const QString &channelId);

private:
    friend class ::ChannelUsherHostTestAccess;

    QWidget *m_pPage = nullptr;
    EpisodeInfoManager *m_pStore = nullptr;
    QPointer<NewChannelUsherWidget> m_pGuide;
    bool m_bKeepOpen = false;
};
