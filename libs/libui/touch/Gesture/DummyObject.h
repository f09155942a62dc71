#pragma once

#include <QObject>
#include <QSet>

class VyoGestureRecognizer;

// Lets a recogniser, which is no QObject, hear of the destruction of the
// gesture it triggered last and of the targets it started on.
class DummyObject : public QObject
{
    Q_OBJECT

public:
    explicit DummyObject(VyoGestureRecognizer *recognizer);

    // The destruction of object finishes the recognition; replaces the previous watch.
    void watch(QObject *object);
    // The destruction of target reaches the recogniser; one connection per target.
    void watchTarget(QObject *target);

private:
    VyoGestureRecognizer *m_recognizer;
    QObject *m_watched = nullptr;
    QMetaObject::Connection m_watchConnection;
    QSet<QObject *> m_targets;
};
