#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

class QObject;
class TransitionNodeItem;
class TransitionNodeWidget;

// The transfer cards that show one file, and the content areas (scene and
// channel) that wait for it. Widget cards and item cards are held by weak
// pointers; an area stays registered when its card is destroyed, so
// completion reaches it through the scene model. Interface thread.
class FileCards
{
public:
    QList<TransitionNodeWidget *> liveWidgets() const;
    QList<TransitionNodeItem *> liveItems() const;
    // Some card lives or some area waits.
    bool anyWaiting() const;
    const QMap<QString, QStringList> &areas() const { return m_sceneChannels; }

    // False for a null card or one held already.
    bool holdWidget(TransitionNodeWidget *widget);
    bool holdItem(TransitionNodeItem *item);
    void addArea(const QString &sceneId, const QString &channelId);
    void removeArea(const QString &sceneId, const QString &channelId);
    // False when the scene had no waiting area.
    bool removeScene(const QString &sceneId) { return m_sceneChannels.remove(sceneId) > 0; }
    void clear();

    // Failed: the cards say failureText (empty: "Upload failed").
    void setState(int state, const QString &failureText) const;
    void setProgress(int progress) const;

    // A widget card (null: a card already gone) closed by the presenter, with
    // its area; true when no widget card and no area is left.
    bool closeWidget(TransitionNodeWidget *widget);
    // An item card closed; true when no item card is left.
    bool closeItem(TransitionNodeItem *item);
    // A widget card being destroyed: it goes, and so do the cards gone
    // before it; its area stays.
    void forgetDestroyed(const QObject *widget);
    // Every live card adds the file source to its area, which then waits no
    // more.
    void addFileSources();

private:
    QList<QPointer<TransitionNodeWidget>> m_nodeWidgets;
    QList<QPointer<TransitionNodeItem>> m_nodeItems;
    QMap<QString, QStringList> m_sceneChannels;
};
