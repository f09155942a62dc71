#pragma once

#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QTest>

// The first argument of every recorded emission, as ints.
inline QList<int> reportedInts(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).toInt();
    return out;
}

// Runs write-pad operations by letter: n next, b back, s confirm, r reset.
// Works on any picker with the four navigation operations.
template <typename Picker>
void runWritePad(Picker &picker, const QString &ops)
{
    for (const QChar op : ops) {
        switch (op.toLatin1()) {
        case 'n': picker.nextWritePadSelect(); break;
        case 'b': picker.backWritePadSelect(); break;
        case 's': picker.sureWritePadSelect(); break;
        case 'r': picker.resetWritePadSelect(); break;
        default: QFAIL("unknown write-pad operation");
        }
    }
}
