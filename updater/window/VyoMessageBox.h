#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPoint>

class QAbstractButton;
class QLabel;
class QPushButton;
class MessageBoxTestAccess;

namespace Updater {

// The updater's own modal question box (not the studio's box of the same
// name): frameless, a white card with curved corners on a drawn shadow, a
// title bar that moves it, a message that may be rich text, and a row of
// standard buttons. Keys do nothing: Escape does not close it and Enter does
// not press the default button; its close button counts as Cancel.
class VyoMessageBox : public QDialog
{
    Q_OBJECT

public:
    VyoMessageBox(QWidget *parent, const QString &title, const QString &text,
                  QDialogButtonBox::StandardButtons buttons,
                  QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);

    // Sets the product's style sheet and lays the box out.
    void loadTheme(int product);
    QAbstractButton *clickedButton() const { return m_clickedButton; }
    QDialogButtonBox::StandardButton standardButton(QAbstractButton *button) const;

    // The style sheet of a product; only the studio's (3) ships.
    static QString styleSheetPath(int product);
    // The window library's style sheets and pictures, linked statically.
    static void ensureResources();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    virtual void applyIcon(int kind) = 0;

private slots:
    void onButtonClicked(QAbstractButton *button);

private:
    friend class ::MessageBoxTestAccess;

    void addButtons(QDialogButtonBox::StandardButtons buttons, QDialogButtonBox::StandardButton defaultButton);
    void setButtonTexts();

    QWidget *m_titleBar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QWidget *m_centralWidget = nullptr;
    QLabel *m_messageLabel = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QAbstractButton *m_clickedButton = nullptr;
    QPushButton *m_defaultButton = nullptr;
    QPoint m_pressPosition;
    bool m_dragging = false;
};

} // namespace Updater
