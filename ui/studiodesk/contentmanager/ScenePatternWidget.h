#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class EpisodeInfoManager;

// The template picker under the scene list's add button: four tiles; a click
// on one adds a scene of that template through the store, announces it and
// closes the picker.
class ScenePatternWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    // store: the scenario store to use; null means the studio's one.
    explicit ScenePatternWidget(QWidget *parent, EpisodeInfoManager *store = nullptr);

public slots:
    void slotAddScene(int patternNo);

private:
    void initUI();

    EpisodeInfoManager *m_store = nullptr;
};
