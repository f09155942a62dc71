#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QBoxLayout>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QToolButton;
class ToolBarButton;
class ToolbarWidgetTestAccess;

// The straight tool bar: a column or a row of 28 x 28 image buttons built
// from a list of tool keys ("Split" for a separator), with an exclusive set
// of drawing modes, pop-ups placed by the show direction, greyed buttons and
// a write-pad highlight. A user's click is reported by tool key; the host
// drives states back through the setters. GUI thread only.
class VYOBASICWIDGETS_EXPORT ToolbarWidget : public QWidget
{
    Q_OBJECT

public:
    enum ToolBarType : int {
        Vertical = 0,
        Horizontal = 1,
        HorizontalWide = 2,
    };
    enum WidgetShowDirection : int {
        ShowLeft = 1,
        ShowTop = 4,
        ShowLeftOrRight = 16,
    };

    explicit ToolbarWidget(QWidget *parent = nullptr);
    ~ToolbarWidget() override;

    // Both also make None, Select, Chalk, Rubber and Text the exclusive
    // drawing modes of the next build.
    void setToolBarType(ToolBarType type);
    void setWidgetShowDirection(WidgetShowDirection direction);
    WidgetShowDirection getshowDirection() const { return m_showDirection; }
    void setShowToolTip(bool show) { m_showToolTip = show; }
    // Builds the type's default keys (types 0 to 2) or the current list.
    void create();
    void createByTypes(QStringList types);
    void setEnable(const QString &key, bool enable);
    void setToolTip(const QString &key, const QString &text);
    void updateButtonImages(const QString &key, const QString &normal, const QString &checked,
                            const QString &disabled);
    // Never reports a click.
    void setButtonChecked(const QString &key, const bool &checked);
    void installRightClickWidget(const QString &key, QWidget *popup, const bool &focus);
    void installClickWidget(const QString &key, QWidget *popup, const bool &focus);
    void installHoverWidget(const QString &key, QWidget *popup, const bool &focus);
    void adjustWidgetPosition();
    void removeButton(const QString &key);
    QMap<QString, QPointer<ToolBarButton>> getAllButtons() const { return m_buttons; }
    QToolButton *getButton(const QString &key) const;
    void installFilterDecorate(QObject *filter, const QString &key);

    void setCurrentWritePadSelectState(bool state);
    void nextWritePadSelect();
    void backWritePadSelect();
    void resetWritePadSelect();
    // The highlighted key and its new checked state; a drawing mode stays
    // checked, other tools toggle. Reports no click.
    void sureWritePadSelect(QString &key, bool &checked);

signals:
    void onClick(const QString &btnType, bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::ToolbarWidgetTestAccess;

    void initUI();
    void setButtonTypes(const QStringList &types) { m_buttonTypes = types; }
    void addSeparator();
    void addButton(const QString &key);
    static bool isSwitchButton(QString key);
    static void setOpacity(QWidget *widget, double opacity);
    void setGroupButtonTypes();
    ToolBarButton *buttonOf(const QString &key) const;

    ToolBarType m_toolBarType = Vertical;
    QPointer<QBoxLayout> m_boxLayout;
    QStringList m_buttonTypes;
    QMap<QString, QPointer<ToolBarButton>> m_buttons;
    QStringList m_writePadButtons;
    int m_writePadIndex = -1;
    WidgetShowDirection m_showDirection = ShowLeft;
    QPointer<QButtonGroup> m_buttonGroup;
    QStringList m_groupButtonTypes;
    bool m_showToolTip = false;
};
