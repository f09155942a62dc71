#pragma once

#include <QString>
#include <QVector>

class QCoreApplication;

// Every benchmark measures its subject against a reference in the same run
// and ends with one line: "<name>: ratio <subject/reference> (...)".
// Register pairs with registerPair; the shared main prints the ratios.
namespace BenchRatio {

struct Pair
{
    QString label, subject, reference;
};

// The registered pairs, in order of registration.
QVector<Pair> &pairs();

// The benchmark names (as given to BENCHMARK) of a subject and its reference.
void registerPair(const QString &label, const QString &subject, const QString &reference);

// Short mode (OCUVI_BENCH_SHORT=1): each benchmark runs briefly, so the test
// command keeps them building and running.
bool shortMode();

// A benchmark that needs an application object (a QApplication for widgets)
// registers how to make it; the shared main makes it before the runs, with
// the program's own arguments, and keeps it until the end.
using ApplicationFactory = QCoreApplication *(*)(int &argc, char **argv);
void setApplicationFactory(ApplicationFactory factory);
ApplicationFactory applicationFactory();

}
