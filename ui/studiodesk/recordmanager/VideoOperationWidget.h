#pragma once

#include <QWidget>

class QPushButton;

// A centred row of three picture buttons: turn left, turn right and mirror.
// It keeps no rotation; only the mirror button holds a checked state, which
// the embedding dialog sets from what it edits. Main thread.
class VideoOperationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VideoOperationWidget(QWidget *parent = nullptr);

    // Emits nothing.
    void setMirrorChecked(bool checked);

signals:
    void signalClickAntiClock();
    void signalClickClockWise();
    void signalMirror(bool bMirror);

public slots:
    void slotClickMirrorButton();

private:
    QPushButton *m_pMirrorButton = nullptr;
};
