#pragma once

#include "studiodesk/storyboard/CurrentSceneTtsVoice.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

class QPushButton;
class QScrollArea;
class QScrollBar;

// The modal picker of a storyboard row's speech voice: a translucent overlay
// over the storyboard panel with the voices under three tabs as cards of two
// columns, each with a sample button. A card click marks the pending voice,
// Confirm commits it. The dialog neither loads voices nor plays samples: its
// owner hands it the list, the state of loading it and the sample state, and
// acts on its signals. Every way of closing stops a sample once.
class CurrentSceneVoiceSelectorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CurrentSceneVoiceSelectorDialog(QWidget *parent = nullptr);

    // The whole list and the row's voice; shows that voice's tab.
    void setVoices(const QList<CurrentSceneTtsVoice> &voices, const QString &selectedVoiceId);
    void showLoading();
    void showLoadFailed(const QString &errorCode);
    // state: "idle", "loading", "playing" or "error"; other texts show as idle.
    void setPreviewState(const QString &voiceId, const QString &state);

signals:
    void voiceSelected(const QString &voiceId);
    void retryRequested();
    void previewRequested(const QString &voiceId, const QUrl &previewUrl);
    void previewStopRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The slim bar beside the area, which follows the area's hidden one.
    static QScrollBar *createIndependentScrollBar(QScrollArea *area, QWidget *parent, const QString &objectName);
    enum LoadState { NoList = 0, Loading = 1, Loaded = 2, LoadFailed = 3 };

    void buildWidgets();
    QWidget *buildTitleBar(QWidget *panel);
    QWidget *buildBody(QWidget *panel);
    QWidget *buildFooter(QWidget *panel);
    void rebuildVoiceChoices();
    QWidget *buildMessage(QWidget *container);
    QWidget *buildCard(QWidget *container, const CurrentSceneTtsVoice &voice);
    void selectCategory(const QString &key);
    void selectVoice(const QString &voiceId);
    void confirm();
    void previewClicked(const CurrentSceneTtsVoice &voice);
    void ensureSelectedVoiceVisible();
    void stopPreview();
    void checkCategoryTab();
    static QString categoryKey(const CurrentSceneTtsVoice &voice);

    QList<CurrentSceneTtsVoice> m_voices;
    QString m_selectedVoiceId;
    QString m_pendingVoiceId;
    QString m_currentCategory = QStringLiteral("female");
    QString m_previewVoiceId;
    QString m_previewState = QStringLiteral("idle");
    QString m_loadErrorCode;
    int m_loadState = NoList;
    QPointer<QWidget> m_choicesWidget;
    QScrollArea *m_scrollArea = nullptr;
    QPushButton *m_confirmButton = nullptr;
    QList<QPushButton *> m_categoryButtons;
};
