#pragma once

#include "vyocommonlib/widgets/BaseMoveDialog.h"

#include <QList>
#include <QString>

class NewHorizontalSlider;
class QButtonGroup;
class QLineEdit;
class QToolButton;
class TeleprompterSetWidTestAccess;

// The prompter's small settings panel: six text colours and the background's
// transparency, each choice stored at once and told to the prompter window.
// It hides itself when it loses the activation.
class TeleprompterSetWid : public BaseMoveDialog
{
    Q_OBJECT

public:
    static const char *const kColors[6];

    explicit TeleprompterSetWid(QWidget *parent = nullptr);

signals:
    void sig_onColorButtonClicked(QString color);
    void sig_transparencyChanged(int iValue);

private slots:
    void slot_colorBtnClicked(int index);
    void slot_sliderValueChanged(int value);
    void slot_editOver();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::TeleprompterSetWidTestAccess;

    QWidget *buildColorRow();
    QWidget *buildTransparencyRow();

    NewHorizontalSlider *m_pSlider = nullptr;
    QLineEdit *m_pEdit = nullptr;
    QButtonGroup *m_pColorGroup = nullptr;
    QList<QToolButton *> m_colorButtons;
    bool m_bInitData = false;
    int m_iCurValue = 40;
    int m_iCurColorIndex = 0;
};
