/*
 * Tests the main window's title bar and a label that shortens long text. The bar is driven through
 * its child buttons, found by object name or type, and through its public calls, while the emitted
 * signals are recorded and compared with the button states. Text placement is measured on a
 * grabbed image, with the language switched just while the bar is built. The label is checked for
 * its text, width and tool tip.
 */
#include "studiodesk/VyoTitleBar.h"
#include "studiodesk/showEllipsisLable.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"

#include "SettingsDataManager.h"
#include "StudioTestHome.h"
#include "TestSuite.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestTitleBar : public QObject
{
    Q_OBJECT

private:
    // Names of the zoom signals in the order the bar emitted them.
    QStringList m_zoomSignals;

    // Returns null when no child has this name, so callers check the result before using it.
    QPushButton *maxButton(VyoTitleBar &bar)
    {
        return bar.findChild<QPushButton *>(QStringLiteral("mainwidget_winmaxbtn"));
    }

    void watchZoom(VyoTitleBar &bar)
    {
        // The list belongs to the test object and outlives a single bar, so entries from an
        // earlier test must go first.
        m_zoomSignals.clear();
        connect(&bar, &VyoTitleBar::sig_maxBtnClicked, this, [this] { m_zoomSignals << QStringLiteral("max"); });
        connect(&bar, &VyoTitleBar::sig_restoreBtnClicked, this,
                [this] { m_zoomSignals << QStringLiteral("restore"); });
    }

private slots:
    void initTestCase()
    {
        // A later test writes the language setting. If this check fails, Qt Test runs none of the
        // test functions, so a real settings store is not touched.
        QVERIFY(settingsStoreIsIsolated());
    }

    void zoomSequence()
    {
        VyoTitleBar bar;
        watchZoom(bar);
        QPushButton *zoom = maxButton(bar);
        QVERIFY(zoom);
        QVERIFY(zoom->isCheckable());
        QVERIFY(!zoom->isChecked());

        // The button is checkable, so a click first flips its state; the signal then tells the
        // direction: checked means max, unchecked means restore.
        zoom->click();
        QVERIFY(zoom->isChecked());
        zoom->click();
        QVERIFY(!zoom->isChecked());
        QCOMPARE(m_zoomSignals, QStringList({"max", "restore"}));

        // A window maximised from outside restores on the next click.
        bar.setMaximizedState(true);
        QVERIFY(zoom->isChecked());
        // Setting the state from outside only updates the button. A signal here would make the
        // owner of the bar act again on a change it has just reported.
        QCOMPARE(m_zoomSignals.size(), 2);
        zoom->click();
        QVERIFY(!zoom->isChecked());

        bar.toggleMaximizedState();
        QVERIFY(zoom->isChecked());
        // Still the three signals from the clicks: toggleMaximizedState flips the button silently,
        // while slot_zoomBtnClicked below flips it and also emits restore.
        QCOMPARE(m_zoomSignals.size(), 3);
        bar.slot_zoomBtnClicked();
        QVERIFY(!zoom->isChecked());
        QCOMPARE(m_zoomSignals, QStringList({"max", "restore", "restore", "restore"}));
    }

    void windowButtons_data()
    {
        QTest::addColumn<QString>("objectName");
        // The signals are kept as SIGNAL() strings because a data column needs a plain value;
        // QSignalSpy accepts that form as well.
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("minimise") << "mainwidget_winminbtn" << QByteArray(SIGNAL(sig_minBtnClicked()));
        QTest::newRow("close") << "mainwidget_winclosebtn" << QByteArray(SIGNAL(sig_quitBtnClicked()));
    }

    void windowButtons()
    {
        QFETCH(QString, objectName);
        QFETCH(QByteArray, signal);
        VyoTitleBar bar;
        // The spy has to exist before the click, since it only counts signals emitted after it was
        // connected.
        QSignalSpy spy(&bar, signal.constData());
        auto *button = bar.findChild<QPushButton *>(objectName);
        QVERIFY(button);
        QCOMPARE(button->size(), QSize(20, 20));
        button->click();
        QCOMPARE(spy.count(), 1);
    }

    void recordPausedButton()
    {
        VyoTitleBar bar;
        bar.resize(900, 40);
        // isVisible() is true only if the parents are shown too. On a hidden bar the first check
        // would pass for the wrong reason and the later one could not succeed.
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto *paused = bar.findChild<CustomPictureBtn *>();
        QVERIFY(paused);
        QVERIFY(!paused->isVisible());
        QCOMPARE(paused->size(), QSize(116, 29));

        QSignalSpy switchClip(&bar, &VyoTitleBar::sig_switchClipBtnClicked);
        bar.setRecordPausedVisible(true);
        QVERIFY(paused->isVisible());
        // Sends real press and release events to the button, unlike click(), which the other tests
        // call.
        QTest::mouseClick(paused, Qt::LeftButton);
        QCOMPARE(switchClip.count(), 1);

        bar.setRecordPausedVisible(false);
        QVERIFY(!paused->isVisible());
    }

    void pausedTextPlacement_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("textLeft");
        // English text starts at column 8, while text in other languages starts further right at
        // 21.
        QTest::newRow("English") << "en" << 8;
        QTest::newRow("other languages") << "de" << 21;
    }

    // Where the darkest text pixels begin, left of the arrow picture.
    void pausedTextPlacement()
    {
        QFETCH(QString, language);
        QFETCH(int, textLeft);
        SettingsDataManager *settings = SettingsDataManager::Instance();
        const QString previous = settings->getLanguage();
        QVERIFY(settings->setLanguage(language));
        VyoTitleBar bar;
        // Put back before any check can leave the function. The picture is grabbed afterwards, so
        // the placement must already be settled when the bar is built.
        settings->setLanguage(previous);
        auto *paused = bar.findChild<CustomPictureBtn *>();
        QVERIFY(paused);
        const QImage painted = paused->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Stays -1 when no dark pixel is found, and the first check below then fails.
        int left = -1;
        // Goes through the columns from the left and stops at the first one with a mostly opaque,
        // dark pixel. The limit of 90 keeps the arrow out, and rows 6 to 22 leave out the upper
        // and lower edge of the 29 pixel high button. The break leaves only the inner loop; the
        // condition on left ends the outer one.
        for (int x = 0; x < 90 && left < 0; ++x) {
            for (int y = 6; y < 23; ++y) {
                const QRgb pixel = painted.pixel(x, y);
                if (qAlpha(pixel) > 128 && qGray(pixel) < 170) {
                    left = x;
                    break;
                }
            }
        }
        QVERIFY(left >= textLeft);
        // Glyphs rarely begin exactly at the text position and their edges are smoothed, so up to
        // three columns are allowed: 8 to 11 for English, 21 to 24 otherwise.
        QVERIFY(left <= textLeft + 3);
    }

    void ellipsisLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<bool>("elided");
        QTest::newRow("wider than the maximum") << "A rather long name of a recorded clip.mp4" << 80 << true;
        QTest::newRow("fits") << "clip.mp4" << 400 << false;
        QTest::newRow("empty") << QString() << 80 << false;
        // A maximum below zero counts as zero: the label gets width 0, and the full name remains
        // available in the tool tip.
        QTest::newRow("negative maximum") << "clip.mp4" << -5 << true;
    }

    void ellipsisLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, maxWidth);
        QFETCH(bool, elided);
        showEllipsisLable label;
        label.setMaxWidth(maxWidth);
        label.setEllipsisText(text);
        // Measured with the label's own font, so the expected width holds on any system.
        const int textWidth = label.fontMetrics().horizontalAdvance(text);
        if (elided) {
            QVERIFY(label.text() != text);
            QCOMPARE(label.width(), qMax(0, maxWidth));
            QCOMPARE(label.toolTip(), text);
            // The shortened text, ellipsis included, must fit the label; at width 0 that leaves no
            // room for any visible text.
            QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.width());
        } else {
            QCOMPARE(label.text(), text);
            // Text that fits shrinks the label to its own width and does not fill the maximum of
            // 400; empty text gives width 0.
            QCOMPARE(label.width(), textWidth);
            QVERIFY(label.toolTip().isEmpty());
        }
    }

    void ellipsisEndsWithEllipsis()
    {
        showEllipsisLable label;
        label.setMaxWidth(80);
        label.setEllipsisText(QStringLiteral("A rather long name of a recorded clip.mp4"));
        // The cut is at the end: the text closes with the single ellipsis character U+2026, not
        // three dots, and keeps its first letter.
        QVERIFY(label.text().endsWith(QChar(0x2026)));
        QVERIFY(label.text().startsWith(QLatin1Char('A')));
        // A shorter text afterwards shows whole and drops the tool tip.
        label.setEllipsisText(QStringLiteral("ok"));
        QCOMPARE(label.text(), QStringLiteral("ok"));
        QVERIFY(label.toolTip().isEmpty());
    }
};

OCUVI_TEST_CLASS(TestTitleBar)
#include "tst_titlebar.moc"
