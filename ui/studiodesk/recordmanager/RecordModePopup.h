#pragma once

#include <QDialog>

class QLabel;

// The small floating question above the record button when a new recording
// starts: record directly, or automatically from the scene's storyboard, and
// which sound the recording carries. A click on a card answers; a click
// anywhere else dismisses it.
class RecordModePopup : public QDialog
{
    Q_OBJECT

public:
    enum Selection { None = 0, DirectRecord = 1, AutomaticRecord = 2 };
    Q_ENUM(Selection)

    explicit RecordModePopup(QWidget *parent = nullptr);

    // Shows the chooser above anchor (where it stands for a null anchor) and
    // returns when it closes: 1 after a card click, 0 when dismissed.
    int execAt(QWidget *anchor);
    Selection selection() const { return m_selection; }

private:
    void placeAbove(QWidget *anchor);
    void showRecordedSound();

    Selection m_selection = None;
    QLabel *m_soundLine = nullptr;
};
