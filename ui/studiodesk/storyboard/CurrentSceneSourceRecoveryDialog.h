#pragma once

#include "studiodesk/storyboard/CurrentSceneSourceRecoveryEntry.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardChannel.h"

#include "VyoConfirmDialog.h"

#include <QList>
#include <QString>

// The notice "Materials adjusted": after a draft's missing sources were
// hidden, it lists per content area the segments where the area is now
// hidden. Built whole in the constructor; the caller runs exec() and ignores
// the result. Interface thread.
class CurrentSceneSourceRecoveryDialog : public VyoConfirmDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxDetailsHeight = 280;

    // columns: the editor's content areas in column order.
    CurrentSceneSourceRecoveryDialog(QWidget *parent, const QList<CurrentSceneStoryboardChannel> &columns,
                                     const QList<CurrentSceneSourceRecoveryEntry> &entries);
    ~CurrentSceneSourceRecoveryDialog() override;

    // One paragraph per affected column: "Segment 01, Segment 03 / Column 2
    // Main" and the explanation line. Entries of unknown areas are left out.
    static QString detailsText(const QList<CurrentSceneStoryboardChannel> &columns,
                               const QList<CurrentSceneSourceRecoveryEntry> &entries);
};
