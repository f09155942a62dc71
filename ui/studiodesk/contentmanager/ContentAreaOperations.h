#pragma once

#include <QString>

class EpisodeInfoManager;
class QWidget;

// What a content area's header and operations menu ask of the scenario: the
// area hidden or shown, its settings opened, its deletion confirmed. Each
// request is announced to the hub with its usage event; the area's own
// widgets and signals stay with the area. Main thread.
class ContentAreaOperations
{
public:
    ContentAreaOperations(EpisodeInfoManager *store, const QString &sceneId, const QString &channelId);

    // Announced first, then stored.
    void setVisible(bool visible) const;
    void openSettings(int channelType) const;
    // Asks over parent, the area's name as plain text, so a name cannot
    // bring its own markup. True when the user confirms.
    bool confirmDelete(QWidget *parent, const QString &name) const;

private:
    EpisodeInfoManager *m_store;
    QString m_sceneId;
    QString m_channelId;
};
