/*
 * Checks the style sheet loader, the sheets it serves and a set of shared constants, using
 * temporary files, compiled-in resources and live widgets. The substitution test takes its rows
 * from a data slot, writes a theme and a sheet to disk, loads the theme before the sheet, then
 * compares both the returned text and the names logged as missing. Further tests follow one
 * loader's text through loads, appends and copies. The application test joins the sheets, installs
 * them on qApp and reads pixels and label properties back. Log captures are created just before
 * the calls they watch, so earlier messages stay out.
 */
#include "BuildPaths.h"
#include "qssload/VyoResourceLoader.h"

#include "../../../ui/studiodesk/StudioConstants.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives the full path of the new file, or an empty string when it cannot be opened or takes fewer
// bytes than given. The file closes on return, so the loader can read the content at once.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// Names reported as "not exist", in the order the loader reported them.
QStringList missingNames(const MessageCapture &log)
{
    QStringList names;
    // The anchors make the whole message match, so other info lines are skipped. The message
    // "main" not exist, quotes included, yields main.
    const QRegularExpression line(QStringLiteral("^\"(\\w*)\" not exist$"));
    for (const QString &info : log.lines(QtInfoMsg)) {
        const QRegularExpressionMatch match = line.match(info);
        if (match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

QString sourcePath(const QString &relative)
{
    return BuildPaths::source(relative);
}

// Reads the pixel at the given point, which need not be the centre. grab() renders the widget
// without showing it, so no window has to appear first.
QColor centreColour(QWidget &widget, const QPoint &at)
{
    return widget.grab().toImage().pixelColor(at);
}

// The order counts: applicationSheetParses() appends the sheets in this sequence, and between
// rules of equal weight the later one wins.
const QStringList kLibrarySheets{
    QStringLiteral(":/qssFromResource/resourceGlobal.qss"),
    QStringLiteral(":/qssFromResource/resourceGeneratedStyle_LumetraCam.qss"),
    QStringLiteral(":/qssFromResource/resourceplugins.qss")};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name.
class TestVyoCommonLib : public QObject
{
    Q_OBJECT

private slots:
    void substitution_data();
    void substitution();
    void accumulation();
    void copiesAreIndependent();
    void librarySheetsPassThrough_data();
    void librarySheetsPassThrough();
    void applicationSheetParses();
    void applicationSheetPicturesExist();
    void studioConstants();
};

// Each row pairs an input with the exact text and the exact list of missing names it must give.
// Together the rows set out the rules for variable names, values and undefined references.
void TestVyoCommonLib::substitution_data()
{
    QTest::addColumn<QByteArray>("theme");         // INI text; empty: no theme file
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("reportedMissing");

    // The sheet bytes are UTF-8 and must decode to the two characters in the expected text. The
    // \r\n must survive too, so translating line ends while reading would fail this row.
    QTest::newRow("no @: text kept as decoded")
        << QByteArray() << QByteArray("QLabel { font-family: \"\xE5\xBE\xAE\xE8\xBD\xAF\"; }\r\n/* x */\n")
        << QStringLiteral("QLabel { font-family: \"\u5FAE\u8F6F\"; }\r\n/* x */\n") << QStringList();
    // Just the reference disappears; the rule around it stays, and the name is reported without
    // its braces.
    QTest::newRow("undefined variable becomes empty")
        << QByteArray() << QByteArray("a{color:@{main}}") << QStringLiteral("a{color:}")
        << QStringList{QStringLiteral("main")};
    // Three uses of c are all replaced but give one report, not three.
    QTest::newRow("repeated reference looked up once")
        << QByteArray() << QByteArray("a{color:@c} b{color:@c} c{color:@c}")
        << QStringLiteral("a{color:} b{color:} c{color:}") << QStringList{QStringLiteral("c")};
    QTest::newRow("both forms give one value")
        << QByteArray("main=#4257FF\n") << QByteArray("a{color:@main} b{color:@{main}}")
        << QStringLiteral("a{color:#4257FF} b{color:#4257FF}") << QStringList();
    QTest::newRow("references in comments too")
        << QByteArray("c=red\n") << QByteArray("/* @c */a{}") << QStringLiteral("/* red */a{}")
        << QStringList();
    // accent is defined under [colors] yet referenced by its bare name, so names from all sections
    // share one space.
    QTest::newRow("section name dropped")
        << QByteArray("ThemeName=Light\n[colors]\naccent=#4257FF\n") << QByteArray("a{color:@accent}")
        << QStringLiteral("a{color:#4257FF}") << QStringList();
    QTest::newRow("theme name is a variable too")
        << QByteArray("ThemeName=Light\n") << QByteArray("/*@ThemeName*/")
        << QStringLiteral("/*Light*/") << QStringList();
    // With the section names gone, the three definitions meet under one name, and #333333 from [b]
    // replaces the other two.
    QTest::newRow("name defined twice keeps the last read")
        << QByteArray("accent=#111111\n[a]\naccent=#222222\n[b]\naccent=#333333\n")
        << QByteArray("a{color:@accent}") << QStringLiteral("a{color:#333333}") << QStringList();
    QTest::newRow("value refers to an earlier name")
        << QByteArray("base=#4257FF\nborder=1px solid @base\n") << QByteArray("a{border:@border}")
        << QStringLiteral("a{border:1px solid #4257FF}") << QStringList();
    // @a becomes @b and then @c, where it stops: the literal @c stays in the sheet instead of red,
    // and nothing is reported as missing.
    QTest::newRow("value refers to a later name: one level only")
        << QByteArray("a=@b\nb=@c\nc=red\n") << QByteArray("x{color:@a}")
        << QStringLiteral("x{color:@c}") << QStringList();
    // QSettings splits an unquoted INI value at its commas into a list. The four parts must still
    // come out as one text with the comma and space between them.
    QTest::newRow("unquoted value with commas stays one text")
        << QByteArray("shade=rgba(0, 0, 0, 0.5)\n") << QByteArray("a{background:@shade}")
        << QStringLiteral("a{background:rgba(0, 0, 0, 0.5)}") << QStringList();
    // A name defined with no value behaves like an undefined one: its reference is erased and the
    // name is reported.
    QTest::newRow("empty value counts as missing")
        << QByteArray("blank=\n") << QByteArray("a{color:@blank}") << QStringLiteral("a{color:}")
        << QStringList{QStringLiteral("blank")};
    // None of these has a word character where the name should start, so they are plain text: kept
    // as written and not reported.
    QTest::newRow("lone @ and non-word names untouched")
        << QByteArray() << QByteArray("a{x:@; y:@{}; z:@-q}") << QStringLiteral("a{x:@; y:@{}; z:@-q}")
        << QStringList();
}

void TestVyoCommonLib::substitution()
{
    QFETCH(QByteArray, theme);
    QFETCH(QByteArray, sheet);
    QFETCH(QString, expected);
    QFETCH(QStringList, reportedMissing);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sheetPath = writeFile(dir, QStringLiteral("sheet.qss"), sheet);
    QVERIFY(!sheetPath.isEmpty());

    VyoResourceLoader loader;
    // Without a theme the loader runs with no variables at all. With one, the theme has to go in
    // first, because its values are put into the text that loadQssFile() returns.
    if (!theme.isEmpty()) {
        const QString themePath = writeFile(dir, QStringLiteral("theme.ini"), theme);
        QVERIFY(!themePath.isEmpty());
        QVERIFY(loader.loadThemeFile(themePath));
    }

    // Created after the theme is loaded, so the messages counted below come from the sheet alone.
    MessageCapture log;
    QCOMPARE(loader.loadQssFile(sheetPath), expected);
    QCOMPARE(missingNames(log), reportedMissing);
}

// Follows one loader's text step by step: A{}, then A{}B{}, unchanged by a failed append, replaced
// by C{}, extended to C{}A{}, emptied by a failed load and begun again with B{}.
void TestVyoCommonLib::accumulation()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString first = writeFile(dir, QStringLiteral("first.qss"), "A{}");
    const QString second = writeFile(dir, QStringLiteral("second.qss"), "B{}");
    const QString third = writeFile(dir, QStringLiteral("third.qss"), "C{}");
    const QString missing = dir.filePath(QStringLiteral("missing.qss"));

    VyoResourceLoader loader;
    QCOMPARE(loader.loadQssFile(first), QStringLiteral("A{}"));
    QCOMPARE(loader.appendQssFile(second), QStringLiteral("A{}B{}"));
    {
        // The inner scope limits the capture to the failed append, which must log exactly one
        // warning naming the path. Whatever follows "failed:" is not compared.
        MessageCapture log;
        QCOMPARE(loader.appendQssFile(missing), QStringLiteral("A{}B{}"));
        const QStringList warnings = log.lines(QtWarningMsg);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith(QStringLiteral("load [ \"") + missing + QStringLiteral("\" ] failed:")),
                 qPrintable(warnings.first()));
    }
    QCOMPARE(loader.loadQssFile(third), QStringLiteral("C{}"));
    QCOMPARE(loader.appendQssFile(first), QStringLiteral("C{}A{}"));
    // A failed load drops the earlier text, unlike a failed append. The next append shows this by
    // returning B{} alone.
    QCOMPARE(loader.loadQssFile(missing), QString());
    QCOMPARE(loader.appendQssFile(second), QStringLiteral("B{}"));
}

// A copy takes over both the theme values and the text gathered so far; after that neither loader
// may affect the other.
void TestVyoCommonLib::copiesAreIndependent()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString theme = writeFile(dir, QStringLiteral("theme.ini"), "c=red\n");
    const QString first = writeFile(dir, QStringLiteral("first.qss"), "a{color:@c}");
    const QString second = writeFile(dir, QStringLiteral("second.qss"), "b{color:@c}");

    VyoResourceLoader original;
    QVERIFY(original.loadThemeFile(theme));
    original.loadQssFile(first);

    // The copy starts with a{color:red} and resolves @c without loading a theme itself. The
    // original's next append must not contain the b rule added here.
    VyoResourceLoader copy(original);
    QCOMPARE(copy.appendQssFile(second), QStringLiteral("a{color:red}b{color:red}"));
    QCOMPARE(original.appendQssFile(first), QStringLiteral("a{color:red}a{color:red}"));

    VyoResourceLoader assigned;
    // Assignment to an existing loader has to carry the same state: the text with both rules, and
    // the value of c for the next append.
    assigned = copy;
    QCOMPARE(assigned.appendQssFile(first), QStringLiteral("a{color:red}b{color:red}a{color:red}"));
    QCOMPARE(copy.loadQssFile(second), QStringLiteral("b{color:red}"));
}

void TestVyoCommonLib::librarySheetsPassThrough_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : kLibrarySheets)
        QTest::newRow(qPrintable(path)) << path;
    // This sheet is not in kLibrarySheets, so applicationSheetParses() does not append it; it is
    // covered only here.
    QTest::newRow("global_QScrollBar") << QStringLiteral(":/qssFromResource/global_QScrollBar.qss");
}

// With no theme loaded, a sheet equals its own UTF-8 text only if it holds no variable references,
// since those would be erased.
void TestVyoCommonLib::librarySheetsPassThrough()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QString content = QString::fromUtf8(file.readAll());
    // An empty resource would pass the comparison below, so at least one rule must be present.
    QVERIFY(content.contains(QLatin1Char('{')));

    VyoResourceLoader loader;
    MessageCapture log;
    QCOMPARE(loader.loadQssFile(path), content);
    QVERIFY(log.lines(QtInfoMsg).isEmpty());
}

// The sheet the main program installs: its own sheet with the library's three
// appended. It must parse, and the later library rules must win.
void TestVyoCommonLib::applicationSheetParses()
{
    VyoResourceLoader loader;
    QString sheet = loader.loadQssFile(sourcePath(QStringLiteral("app/qss/global.qss")));
    // loadQssFile() returns an empty text on failure, and an empty sheet would parse without
    // complaint. The minimum number of rules proves that the real sheet was read.
    QVERIFY(sheet.count(QLatin1Char('{')) >= 250);
    for (const QString &path : kLibrarySheets)
        sheet = loader.appendQssFile(path);

    MessageCapture log;
    qApp->setStyleSheet(sheet);

    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.setPageStep(10);
    bar.resize(10, 200);
    // Qt parses the application sheet when a widget first needs its rules. Polishing the bar
    // forces this, so that a parse warning is in the log before it is read.
    bar.ensurePolished();
    const QString warnings = log.lines(QtWarningMsg).join(QLatin1Char('\n'));
    QVERIFY2(!warnings.contains(QStringLiteral("Could not parse application stylesheet")), qPrintable(warnings));
    // At value 0 the slider sits at the top end, so the sample is taken near there, in the middle
    // of the 10 pixel width.
    QCOMPARE(centreColour(bar, QPoint(5, 20)), QColor(QStringLiteral("#E5E5E5")));

    QPushButton live;
    live.setObjectName(QStringLiteral("liveembeddedbtn"));
    // The property is set before the first grab, which polishes the button and matches the sheet's
    // selectors against it.
    live.setProperty("btntype", 1);
    live.resize(80, 30);
    QCOMPARE(centreColour(live, QPoint(40, 15)), QColor(QStringLiteral("#4257FF")));
    live.setProperty("btntype", 2);
    // Changing a dynamic property does not restyle a widget. Without unpolish and polish the
    // button would keep the colour chosen for type 1.
    live.style()->unpolish(&live);
    live.style()->polish(&live);
    QCOMPARE(centreColour(live, QPoint(40, 15)), QColor(QStringLiteral("#D93535")));

    // A new QLabel is left-aligned and does not wrap, so the values checked here can come only
    // from the sheet, which is applied on polishing.
    QLabel centred;
    centred.setObjectName(QStringLiteral("Font16LightLbl"));
    centred.ensurePolished();
    QCOMPARE(centred.alignment(), Qt::AlignCenter);
    QVERIFY(centred.wordWrap());
    QLabel position;
    position.setObjectName(QStringLiteral("recordpreview_curplayposlabel"));
    position.ensurePolished();
    QCOMPARE(position.alignment(), Qt::AlignRight | Qt::AlignVCenter);

    // The counter-check: a button with no object name or type must not pick up the blue of the
    // live button.
    QPushButton plain;
    plain.resize(80, 30);
    QVERIFY(centreColour(plain, QPoint(40, 15)) != QColor(QStringLiteral("#4257FF")));

    // The sheet belongs to the whole application and would otherwise style widgets created by
    // later tests in the same process.
    qApp->setStyleSheet(QString());
}

void TestVyoCommonLib::applicationSheetPicturesExist()
{
    QVERIFY(QFile::exists(QStringLiteral(":/qss/global.qss")));
    QVERIFY(QFile::exists(QStringLiteral(":/qt/etc/qt.conf")));
    QVERIFY(!QImage(QStringLiteral(":/titleicon.png")).isNull());

    QFile file(sourcePath(QStringLiteral("app/qss/global.qss")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(file.readAll());
    // Captures everything up to the closing bracket, so url(:/a.png) gives :/a.png. Quotes or
    // spaces inside the brackets would become part of the path.
    const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    QStringList absent;
    int pictures = 0;
    // The counter grows by one per reference, so a picture used twice counts twice. Each picture
    // is decoded, which also catches a file that exists but is unreadable.
    for (QRegularExpressionMatchIterator it = url.globalMatch(sheet); it.hasNext(); ++pictures) {
        const QString path = it.next().captured(1);
        if (QImage(path).isNull())
            absent.append(path);
    }
    // If the pattern matched nothing, the absent list would be empty and the test would pass
    // without checking a picture.
    QVERIFY(pictures > 100);
    QVERIFY2(absent.isEmpty(), qPrintable(absent.join(QLatin1Char('\n'))));
    QVERIFY(!QImage(StudioConstants::kMsgCenterBackground).isNull());
}

// Pins exact values and, for the lists, their order, so an edit to a shared constant shows up
// here.
void TestVyoCommonLib::studioConstants()
{
    QCOMPARE(StudioConstants::kVirtualBackgroundFolder, QStringLiteral("/defaultimages/virtualbackground"));
    QCOMPARE(StudioConstants::kVirtualBackgroundThumbFolder, QStringLiteral("/defaultimages/vbthumb"));
    QCOMPARE(StudioConstants::kResolutionPresets,
             (QStringList{QStringLiteral("1080P@15fps"), QStringLiteral("1080P@30fps"),
                          QStringLiteral("720P@15fps"), QStringLiteral("720P@30fps")}));
    // The size with an early and the last entry reveals a dropped, added or shifted colour without
    // repeating the whole list.
    QCOMPARE(StudioConstants::kTextStyleColors.size(), 12);
    QCOMPARE(StudioConstants::kTextStyleColors.at(2), QColor(0x2e, 0x30, 0x37));
    QCOMPARE(StudioConstants::kTextStyleColors.last(), QColor(0xFF, 0x9B, 0x9E));
    QCOMPARE(StudioConstants::kTextStyleSizes.back(), 128);
    QCOMPARE(StudioConstants::kLipstick, QStringLiteral("Lipstick"));
}

// The class is declared in a .cpp file, so its generated moc code has to be included at the end.
OCUVI_TEST_CLASS(TestVyoCommonLib)
#include "tst_vyocommonlib.moc"
