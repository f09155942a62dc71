#pragma once

#include "studiodesk/storyboard/CurrentSceneStoryboardChannel.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardRow.h"
#include "studiodesk/storyboard/CurrentSceneStoryboardSnapshot.h"

#include <QObject>
#include <QPoint>

#include <optional>

class QTableWidget;
class QWidget;

// Builds the cells of one storyboard row into the editor's table and draws a
// row's narration tools from a state the editor works out. It only reads what
// it is given; every click or edit in a cell leaves as one of its signals.
// Interface thread.
class StoryboardRowBuilder : public QObject
{
    Q_OBJECT

public:
    // What a row's narration tools show.
    struct NarrationTools
    {
        QString voiceText;
        QString statusText;       // a failure text; elided to 120 px
        bool generating = false;
        bool generated = false;
        bool voiceUnavailable = false;
        bool ready = false;       // text and an offered voice
        qint64 durationMs = 0;    // of the generated audio
    };

    explicit StoryboardRowBuilder(QTableWidget *table, QObject *parent = nullptr);

    // The cells of table row r; columns are the content areas in table order.
    void buildRow(int r, const CurrentSceneStoryboardRow &row, const QList<CurrentSceneStoryboardChannel> &columns,
                  const CurrentSceneStoryboardSnapshot &snapshot, const QString &previewingAssetId);
    void showNarrationTools(QWidget *narrationCell, const NarrationTools &tools) const;

    static QString iconPath(const char *name);
    static QString postPauseText(const std::optional<qint64> &ms);
    static void repolish(QWidget *widget);

signals:
    void rowMoveRequested(int from, int to);
    void rowMenuRequested(int row, const QPoint &globalPosition);
    void sourceSelectionRequested(const QString &rowId, const QString &channelId);
    void pageChooserRequested(const QString &rowId, const QString &channelId, const QString &sourceId, int page);
    void visibilityToggleRequested(const QString &rowId, const CurrentSceneStoryboardChannel &channel);
    void narrationTextEdited(int row, const QString &text);
    void voiceSelectorRequested(int row);
    void narrationPreviewRequested(int row);
    void narrationGenerateRequested(int row);
    // ms is empty when the typed text does not parse.
    void postPauseEdited(int row, std::optional<qint64> ms);

private:
    QWidget *buildIndexCell(int r);
    QWidget *buildChannelCell(const CurrentSceneStoryboardRow &row, const CurrentSceneStoryboardChannel &channel,
                              const CurrentSceneStoryboardSnapshot &snapshot);
    QWidget *buildNarrationCell(int r, const CurrentSceneStoryboardRow &row, int width, const QString &previewingAssetId);
    QWidget *buildPostPauseCell(int r, const CurrentSceneStoryboardRow &row);

    QTableWidget *m_table;
};
