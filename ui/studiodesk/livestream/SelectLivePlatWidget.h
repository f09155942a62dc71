#pragma once

#include "studiodesk/livestream/LiveChannelInfo.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QList>

class QGridLayout;

// The choice of the platform a new channel streams to: one tile per
// platform of the catalogue, four to a row. A chosen tile closes the choice
// and hands the platform on; with a back step (the guide came before) the
// back and close buttons return there.
class SelectLivePlatWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT
public:
    explicit SelectLivePlatWidget(bool bHasBackward, QWidget *parent = nullptr);

    void initPlatformItems(const QList<LivePlatInfo> &platforms);

signals:
    void signalBackFoward();
    void signalWillAddChannel(qlonglong platId, int platType, bool bSelectLiveCanBackward);

private:
    QWidget *initTitleWidget();
    QWidget *initContentWidget();

    const bool m_bHasBackward;
    QGridLayout *m_pGridLayout = nullptr;
};
