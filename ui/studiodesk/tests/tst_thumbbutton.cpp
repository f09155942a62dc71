// The round team and avatar picture: cut once per picture and pixel ratio,
// the team flag by language, nothing without a picture.
#include "MessageCapture.h"
#include "ThumbButtonTestAccess.h"
#include "TestSuite.h"
#include "studiodesk/teammanager/ThumbButton.h"

#include "SettingsDataManager.h"

#include <QtTest>

namespace {

// Wider than high and larger than the 32 x 32 button, so a square result of the button's size can
// only come from cutting, not from passing the picture through.
QPixmap filledPicture(const QColor &color)
{
    QPixmap pixmap(80, 60);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

class TestThumbButton : public QObject
{
    Q_OBJECT

private slots:
    void cutOncePerPictureAndRatio();
    void doubleDensityScreen();
    void teamFlagByLanguage_data();
    void teamFlagByLanguage();
};

void TestThumbButton::cutOncePerPictureAndRatio()
{
    MessageCapture log;
    ThumbButton button(QSize(32, 32));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // Showing the window may already have painted it, so the message can appear more than once;
    // that is why the count is checked with >= 1.
    button.repaint();
    QVERIFY(ThumbButtonTestAccess::processedPixmap(button).isNull());
    QVERIFY(log.count(QStringLiteral("process pix failed")) >= 1);

    button.setThumbPixmap(filledPicture(Qt::red));
    button.repaint();
    // This copy shares its data with the button's pixmap and therefore has the same cacheKey. The
    // key changes when a new pixmap is made, so equal keys after the next repaint prove that
    // nothing was cut again.
    const QPixmap first = ThumbButtonTestAccess::processedPixmap(button);
    QCOMPARE(first.size(), QSize(32, 32));
    // The corner lies outside the circle.
    QCOMPARE(first.toImage().pixelColor(0, 0).alpha(), 0);
    QCOMPARE(first.toImage().pixelColor(16, 16), QColor(Qt::red));
    button.repaint();
    QCOMPARE(ThumbButtonTestAccess::processedPixmap(button).cacheKey(), first.cacheKey());
    button.setThumbPixmap(filledPicture(Qt::blue));
    button.repaint();
    QCOMPARE(ThumbButtonTestAccess::processedPixmap(button).toImage().pixelColor(16, 16), QColor(Qt::blue));
    // A picture that cannot be cut keeps the last one.
    button.setThumbPixmap(QPixmap());
    button.repaint();
    QCOMPARE(ThumbButtonTestAccess::processedPixmap(button).toImage().pixelColor(16, 16), QColor(Qt::blue));
}

// A 32 x 32 button on a ratio-2 screen cuts 64 x 64.
void TestThumbButton::doubleDensityScreen()
{
    // Qt reads QT_SCALE_FACTOR when the application starts, so the ratio cannot be changed in this
    // process. The parent run starts the same test again in a child with the variable set and
    // returns; only the child reaches the checks below. Output that begins with "child " fails the
    // parent and is printed as the reason.
    if (!TestSuite::inChild()) {
        const QString output = TestSuite::runInChild("TestThumbButton", "doubleDensityScreen",
                                                     {QStringLiteral("QT_SCALE_FACTOR=2")});
        QVERIFY2(!output.startsWith(QLatin1String("child ")), qPrintable(output));
        return;
    }
    ThumbButton button(filledPicture(Qt::green), QSize(32, 32));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.repaint();
    QCOMPARE(ThumbButtonTestAccess::processedRatio(button), 2.0);
    QCOMPARE(ThumbButtonTestAccess::processedPixmap(button).size(), QSize(64, 64));
}

void TestThumbButton::teamFlagByLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("flag");
    // Both Chinese codes share the cn flag; the other languages fall back to en, as de shows.
    QTest::newRow("zh") << "zh" << "cn";
    QTest::newRow("zh-tw") << "zh-tw" << "cn";
    QTest::newRow("en") << "en" << "en";
    QTest::newRow("de") << "de" << "en";
}

void TestThumbButton::teamFlagByLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, flag);
    SettingsDataManager *settings = SettingsDataManager::Instance();
    const QString before = settings->getLanguage();
    if (!settings->setLanguage(language))
        QSKIP("the settings take no such language code");
    // The button has to be built while the language under test is set. The old language returns
    // before the first check, because a failing QCOMPARE leaves the function at once and would
    // otherwise leave the setting changed for later tests. The flag is read after that, so it must
    // have been chosen during construction.
    ThumbButton button(QSize(36, 36));
    settings->setLanguage(before);
    QCOMPARE(ThumbButtonTestAccess::teamFlagPicture(button),
             QStringLiteral(":/team/resources/surface/team/teamflag_%1.svg").arg(flag));
    // A wrong resource path would only show as an empty picture, so the file itself is looked up
    // too.
    QVERIFY(QFile::exists(ThumbButtonTestAccess::teamFlagPicture(button)));
}

OCUVI_TEST_CLASS(TestThumbButton)
#include "tst_thumbbutton.moc"
