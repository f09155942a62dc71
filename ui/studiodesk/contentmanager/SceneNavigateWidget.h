#pragma once

#include <QWidget>

// The scene list of the studio window's left pane: a strip of one tab per
// scene with an add button. For now the strip itself and the lock the main
// controller sets while an automatic recording is prepared or runs.
class SceneNavigateWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SceneNavigateWidget(QWidget *parent = nullptr);

    void setAutoRecordActive(bool active);

private:
    bool m_bAutoRecordActive = false;
};
