#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QList>
#include <QRect>
#include <QString>

class ResolutionItemBtn;

// The pop-up list above the tool bar's resolution button with the four
// output formats. A choice marks the row, closes (and so deletes) the picker
// and reports the row's text; it stores nothing itself. A press elsewhere
// in the studio closes it as its deactivation does, so it also goes where no
// window manager moves the activation.
class NewResolutionSelectWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit NewResolutionSelectWidget(QWidget *parent = nullptr);

    // pos: the global top-left corner of the tool-bar button that opened it.
    void setButtonArea(const QPoint &pos);
    void setCurrentItem(const QString &text);
    // The text of the marked row; empty when none is.
    QString currentItem() const;
    // The row text of the stored resolution and frame-rate types.
    static QString storedChoice();

signals:
    void sig_resolutionChanged(QString strText);

public slots:
    void slot_ClickItem(QString strText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initUI();

    QList<ResolutionItemBtn *> m_items;
    QRect m_buttonArea;
};
