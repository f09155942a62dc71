#pragma once

#include <QObject>

// Carries a camera plug event to every CSourceManage of the process. One per
// process, on the interface thread.
class CTrans : public QObject
{
    Q_OBJECT

public:
    static CTrans *instance();

signals:
    void updateAll();

private:
    CTrans() = default;
};
