#pragma once

#include <QObject>
#include <QPointer>

class CSceneShowWidget;
class QWidget;
class RecordNotices;

// The page's short answers to hub requests that need only a few of its
// widgets: a tip message becomes the page's error toast, a content area
// added by identifier folds the floating left pane of the zoomed view away,
// and the earlier channel dialogs' looks by scene and channel index reach
// the scene area.
class PageHubHandlers : public QObject
{
    Q_OBJECT

public:
    // The brand button's top in its parent once the floating pane folds away.
    static constexpr int BrandTop = 140;

    struct Widgets
    {
        RecordNotices *notices = nullptr;
        QWidget *floatLeftContainer = nullptr;
        QWidget *brandButton = nullptr;
        QWidget *leftPane = nullptr;
        CSceneShowWidget *sceneArea = nullptr;
    };

    explicit PageHubHandlers(const Widgets &widgets, QObject *parent = nullptr);

    void showTipMessage(const QString &text);
    // Where an uploaded video is, and whether its recording here went.
    void showUploadEnded(const QString &title, bool recordingRemoved);
    void showRecordingRemoved(const QString &title);
    void foldFloatingLeftPane();

private:
    QPointer<RecordNotices> m_pNotices;
    QPointer<QWidget> m_pFloatLeftContainer;
    QPointer<QWidget> m_pBrandButton;
    QPointer<QWidget> m_pLeftPane;
};
