// When the ticks should move off a steady source's frame times.
#include "studiodesk/sceneshow/graphicspart/SourceCadenceWatch.h"

#include "TestSuite.h"

#include <QtTest>

class TestSourceCadence : public QObject
{
    Q_OBJECT

private slots:
    void movesOnASourceThatMissesATick_data();
    void movesOnASourceThatMissesATick();
};

void TestSourceCadence::movesOnASourceThatMissesATick_data()
{
    // One string a channel, one letter a tick: N a new picture, - none,
    // a space: the channel was not asked.
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<int>("gapTicks");
    // The ticks on which the watch asks for a move.
    QTest::addColumn<QList<int>>("moves");
    QTest::newRow("steady source") << QStringList{"NNNNNNNN"} << 4 << QList<int>{};
    QTest::newRow("still picture") << QStringList{"--------"} << 4 << QList<int>{};
    QTest::newRow("none after two new") << QStringList{"NN-NNNNN"} << 4 << QList<int>{2};
    QTest::newRow("none after one new: half the rate") << QStringList{"N-N-N-N-"} << 4 << QList<int>{};
    QTest::newRow("moves keep their distance") << QStringList{"NN-NN-NN-NN-"} << 6 << QList<int>{2, 8};
    QTest::newRow("one of two sources misses") << QStringList{"NNNNNN", "NN-NNN"} << 4 << QList<int>{2};
    QTest::newRow("a channel not asked starts again") << QStringList{"NN  -NN-"} << 4 << QList<int>{7};
}

void TestSourceCadence::movesOnASourceThatMissesATick()
{
    QFETCH(QStringList, channels);
    QFETCH(int, gapTicks);
    QFETCH(QList<int>, moves);
    SourceCadenceWatch watch;
    QList<int> asked;
    for (int tick = 0; tick < channels.first().size(); ++tick) {
        QHash<int, bool> handedNew;
        for (int channel = 0; channel < channels.size(); ++channel) {
            const QChar answer = channels.at(channel).at(tick);
            if (answer != QLatin1Char(' '))
                handedNew.insert(channel, answer == QLatin1Char('N'));
        }
        if (watch.tick(handedNew, gapTicks))
            asked.append(tick);
    }
    QCOMPARE(asked, moves);
}

OCUVI_TEST_CLASS(TestSourceCadence)
#include "tst_sourcecadence.moc"
