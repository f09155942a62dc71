#pragma once

#include "studiodesk/DeleteSelectedTip.h"

#include <QMap>
#include <QPointer>
#include <QVector>
#include <QWidget>

class BlockBtn;
class CustomSliderBlock;
class QHBoxLayout;
class MultiChunkSiderTestAccess;

// The recording preview's time bar: one block per recorded piece along a
// rounded shaft, widths in proportion to the pieces' lengths (at least 20 px
// each), a draggable handle showing mm:ss, and block selection with a
// "Delete" tip when there are two pieces or more. It only reports; the
// preview owns the pieces and the playback. Values are milliseconds.
class MultiChunkSider : public QWidget
{
    Q_OBJECT

public:
    explicit MultiChunkSider(QWidget *parent = nullptr);

    void initMultiChunk(const QVector<int> &blockLengths, const int totalLength);
    void resetMultiChunk();
    void resetInitFlag(bool bInited);
    void setRange(int minimum, int maximum);
    void setCurrentValue(int value);

signals:
    void valueChanged(qlonglong iValue);
    void sig_blockBtnPressed();
    void sig_blockBtnReleased();
    void sig_clickBlockByIndex(int iIndex);

public slots:
    void slot_showDeleteSelectedTip(bool bShow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ::MultiChunkSiderTestAccess;

    void initBlockBtns();
    void removeBlocks();
    void blockClicked(BlockBtn *block, int index);
    // Moves the handle under the pointer and gives the value there.
    double dragTo(int mouseX);

    QWidget *m_pOwner = nullptr;
    CustomSliderBlock *m_pHandle = nullptr;
    QWidget *m_pShaft = nullptr;
    QHBoxLayout *m_pShaftLayout = nullptr;
    QPointer<DeleteSelectedTip> m_pDeleteTip;
    int m_iMinimum = 0;
    int m_iMaximum = 0;
    qint64 m_iSpan = 0;
    qint64 m_iTotalLength = 0;
    QVector<int> m_vecBlocks;
    QMap<int, BlockBtn *> m_mapBtns;
    int m_iSelectedIndex = -1;
    int m_iSheftWidth = 0;
    bool m_bDragging = false;
    bool m_bInited = false;
};
