#pragma once

#include <QDialog>
#include <QPointer>

class CurrentAutoRecordPreparationDialogTestAccess;
class QCloseEvent;
class QKeyEvent;

// The spinning card over the storyboard editor while an automatic recording
// is prepared. Once shown by showOver only finish closes it (or the
// application quitting): Escape, Alt+F4, close, accept and reject are refused.
class CurrentAutoRecordPreparationDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CurrentAutoRecordPreparationDialog(QWidget *parent = nullptr);

    // Centres the dialog on the anchor (null: the parent, else the primary
    // screen), inside the screen's available area, and shows it.
    void showOver(QWidget *anchor);
    // Ends the pending phase and closes the dialog as accepted.
    void finish();

    void done(int result) override;
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class ::CurrentAutoRecordPreparationDialogTestAccess;

    void positionOverAnchor();

    QPointer<QWidget> m_anchor;
    bool m_pending = false;
};

// The spinner's arc start in sixteenths of a degree after elapsedMs: from
// twelve o'clock, once round a second, clockwise.
int preparationSpinnerStartAngle(qint64 elapsedMs);
