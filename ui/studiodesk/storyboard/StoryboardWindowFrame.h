#pragma once

#include <QObject>

class SvgIconButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// The storyboard editor's title bar (title, scene summary, captions switch,
// close) and footer (sync content areas, automatic recording). The captions
// switch writes its setting itself; the buttons leave as signals.
// Interface thread.
class StoryboardWindowFrame : public QObject
{
    Q_OBJECT

public:
    explicit StoryboardWindowFrame(QObject *parent = nullptr);

    // Each built once; the caller puts the widget into its layout.
    QWidget *buildTitleBar();
    QWidget *buildFooter();

    void setTitle(const QString &text);
    void setSummary(const QString &sceneName, int contentAreaCount);
    void setLocked(bool locked);
    void setStartEnabled(bool enabled);
    // Before showing: the captions switch from the setting, the buttons wide
    // enough for their texts in the polished font.
    void prepareToShow();

signals:
    void closeClicked();
    void syncClicked();
    void startClicked();

private:
    QLabel *m_titleLabel = nullptr;
    QLabel *m_summaryLabel = nullptr;
    QCheckBox *m_generateCaptionsSwitch = nullptr;
    SvgIconButton *m_syncButton = nullptr;
    QPushButton *m_startButton = nullptr;
};
