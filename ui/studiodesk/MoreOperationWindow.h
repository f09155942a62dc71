#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QPoint>
#include <QString>
#include <QVariant>

class MoreOperationWindowTestAccess;
class QVBoxLayout;
class SingleOperationWidget;

// The small pop-up list of operations opened beside an area, a source or a
// camera button. Its owner fills, places and shows it; the pop-up reports the
// chosen row by signal. It deletes itself when closed; by default a press
// anywhere outside it closes it, otherwise its owner keeps it and the hub
// only hides it.
class MoreOperationWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 36;
    static constexpr int kMargin = 8;

    explicit MoreOperationWindow(QWidget *parent = nullptr);

    void addOperation(int operationType, int hasSubMenu, int minimumWidth);
    void addOperationWithData(QString caption, QVariant data, bool enabled);
    void clearOperations();
    void setOperationText(int operationType, QString state);
    // The source strips' name for the same: "hover" or "normal" on every row of the type.
    void setOperationBackground(int operationType, const QString &state) { setOperationText(operationType, state); }
    void setOperationState(int operationType, bool enabled);
    void setCloseOnOutsideClick(bool close) { m_bCloseOnOutsideClick = close; }
    // The index signalOperation carries; -1 until set.
    void setItemIndex(int index) { m_iIndex = index; }
    QList<SingleOperationWidget *> operations() const;
    SingleOperationWidget *operation(int operationType) const;

signals:
    void signalOperation(int operationType, int index);
    void signalShowSubMenus(int operateType, QPoint gPos);
    void signalSelectContent(QString text, QVariant data);
    void signalHideSubMenus(int operateType);
    void signalMouseLeave();

protected slots:
    void slotClickOperation(int operationType);
    void slotShowSubMenus(int operateType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class ::MoreOperationWindowTestAccess;

    void applyHeightRule();
    void hideOrClose();

    QVBoxLayout *m_pLayout = nullptr;
    int m_iIndex = -1;
    bool m_bCloseOnOutsideClick = true;
};
