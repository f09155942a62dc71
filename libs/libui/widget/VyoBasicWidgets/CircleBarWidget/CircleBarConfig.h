#pragma once

#include "VyoBasicWidgets/CircleBarWidget/CircleBarButtonConfig.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVector>

// Which tools a circle menu shows; 0 and 4 configure the same tools, 3 and 5
// only an inner ring, 3 with two of its tools disabled. Other values act as 5
// with the drawing tools of 0.
enum CIRCLEBAR_TYPE : int {
    CIRCLE_FULL = 0,
    CIRCLE_NOTE = 1,
    CIRCLE_HANDUP = 2,
    CIRCLE_INNER_LIMITED = 3,
    CIRCLE_FULL_ALT = 4,
    CIRCLE_INNER = 5,
};

// The circle menu's fixed tables: each tool's button record, the tools a
// circle type shows (and enables) and the slots of the ring sides. Every
// result is a fresh copy; only the circle type changes after construction.
class VYOBASICWIDGETS_EXPORT CircleBarConfig : public QObject
{
    Q_OBJECT

public:
    explicit CircleBarConfig(QObject *parent = nullptr);
    ~CircleBarConfig() override;

    CIRCLEBAR_TYPE getCircleType() const { return m_circleType; }
    // Only stores the type; the caller rebuilds its buttons.
    void setCircleType(CIRCLEBAR_TYPE type) { m_circleType = type; }
    // An empty record for a tool without a row.
    CircleBarButtonConfig getButtonInfo(const QString &name) const;
    // The base tools the type shows, each with whether it is enabled.
    QMap<QString, bool> getBaseButtonsAllow() const;
    QStringList getPainterButtonsAllow() const;
    QMap<int, QString> getOutsideLeftTypes() const;
    QMap<int, QString> getOutsideRightTypes() const;
    QMap<int, QString> getOutsideBottomTypes() const;
    QMap<int, QString> getInsideTypes() const { return m_insideTypes; }
    QVector<QString> getBaseToolTypes() const { return m_baseToolTypes; }
    QVector<QString> getPainterToolTypes() const { return m_painterToolTypes; }

private:
    void initInfo();
    void initTypeInfo();
    // The column of the type tables for the current type.
    int typeColumn() const;

    CIRCLEBAR_TYPE m_circleType = CIRCLE_FULL;
    QMap<QString, CircleBarButtonConfig> m_buttonInfos;
    QVector<QString> m_painterToolTypes;
    QVector<QString> m_baseToolTypes;
    QMap<int, QString> m_insideTypes;
};
