#pragma once

#include <QObject>

class QPushButton;
class QWidget;
class VideoClipBar;

// The clip page's editing buttons in their bar: split, move forward and
// backward, delete (which turns to Restore while a deleted segment is
// selected), undo and redo. They follow what the timeline allows, show their
// tips, and tell the page which action is open. Main thread only.
class ClipEditButtons : public QObject
{
    Q_OBJECT

public:
    // Builds the buttons into bar; filter (the page) watches the pointer over
    // them, and the tips are shown over it.
    ClipEditButtons(QWidget *bar, QWidget *filter, bool english);

    // The timeline the split tip points into; the page passes on what it allows.
    void followTimeline(VideoClipBar *timeline);
    void enableUndo(bool enable);
    void enableRedo(bool enable);
    void enableClip(bool enable);
    void showDelete(bool enable);
    void showRestore();

    bool canSplit() const;
    // Open while the button shows Delete and is enabled.
    bool canDelete() const;
    bool canUndo() const;
    bool canRedo() const;
    // A new recording deletes again.
    void allowDelete() { m_bCanDelete = true; }

    // The tip of the button the pointer entered; false for another object.
    bool showTip(QObject *watched) const;

signals:
    void splitClicked();
    void deleteClicked();
    void undoClicked();
    void redoClicked();
    void moveForwardClicked();
    void moveBackwardClicked();

private:
    QWidget *m_pFilter = nullptr;
    VideoClipBar *m_pTimeline = nullptr;
    const bool m_bEnglish;
    QPushButton *m_pClipBtn = nullptr;
    QPushButton *m_pMoveForwardBtn = nullptr;
    QPushButton *m_pMoveBackwardBtn = nullptr;
    QPushButton *m_pDeleteBtn = nullptr;
    QPushButton *m_pUndoBtn = nullptr;
    QPushButton *m_pRedoBtn = nullptr;
    bool m_bCanDelete = true;
};
