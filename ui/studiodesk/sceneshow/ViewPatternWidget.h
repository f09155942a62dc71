#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;
class VirtualButton;

// The small panel in which the user picks the screen view (default or full
// screen) and the orientation (landscape or portrait). It shows the stored
// choices, forbids the other orientation while a recording or a live push
// runs, and reports a click 50 ms after it hid itself; it stores nothing.
class ViewPatternWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ViewPatternWidget(QWidget *parent = nullptr);

    void updateOptionStates();


signals:
    void signalZoomView(bool bZoomView);
    void signalViewPatternChanged(bool bPortrait);

public slots:
    // Any change of the recording or push status disables the unchecked
    // orientation for the rest of the chooser's life.
    void slotUpdateOrientationState();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initUI();
    void initViewGroup();
    void initOrientationGroup();
    void initDefaultViewContent();
    void initFullViewContent();
    void initLandscapeContent();
    void initPortraitContent();
    static QVBoxLayout *groupLayout(QWidget *group);
    // An option drawn from "<pictures>_normal.svg" and its siblings.
    VirtualButton *option(const QString &pictures, const QSize &size, QWidget *group) const;
    QLabel *groupTitle(const QString &text, QWidget *parent) const;
    void initViewOptionContent(VirtualButton *option, const QString &iconStyle, const QString &title,
                               const QString &description);
    void initOrientationContent(VirtualButton *option, const QString &iconStyle, const QString &title,
                                const QString &ratio);
    // The clicked option is checked already; the other one of its group is
    // unchecked, the chooser hides and emit runs 50 ms later.
    void onOptionClicked(VirtualButton *other, const std::function<void()> &emitChoice);

    QWidget *m_pViewGroup = nullptr;
    VirtualButton *m_pDefaultView = nullptr;
    VirtualButton *m_pFullView = nullptr;
    QWidget *m_pOrientationGroup = nullptr;
    VirtualButton *m_pLandscape = nullptr;
    VirtualButton *m_pPortrait = nullptr;
    QString m_strPictureFolder;
};
