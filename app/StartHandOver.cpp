/*
 * Joins the style sheets into one text, applies it to the application, and then passes the start
 * parameters on to the facade. An empty sheet stops the sequence before the start is tracked or
 * the facade is called.
 */
#include "StartHandOver.h"

#include "ApplicationFacade.h"
#include "capture/CSaTrack.h"
#include "StartParameters.h"
#include "vyocommonlib/qssload/VyoResourceLoader.h"

#include <QApplication>
#include <QDebug>

QStringList StartHandOver::globalStyleSheets()
{
    return {QStringLiteral(":/qss/global.qss"),
            QStringLiteral(":/qssFromResource/resourceGlobal.qss"),
            QStringLiteral(":/qssFromResource/resourceGeneratedStyle_LumetraCam.qss"),
            QStringLiteral(":/qssFromResource/resourceplugins.qss")};
}

bool StartHandOver::loadGlobalStyleSheet(const QStringList &sheets)
{
    // The loader accumulates: the last answer is the whole sheet.
    VyoResourceLoader loader;
    QString styleSheet;
    // The first sheet goes through loadQssFile, the later ones through appendQssFile, so the
    // list's order is the order of loading. An empty list leaves the text empty and ends in false.
    for (int i = 0; i < sheets.size(); ++i)
        styleSheet = i == 0 ? loader.loadQssFile(sheets.at(i)) : loader.appendQssFile(sheets.at(i));
    if (styleSheet.isEmpty())
        return false;
    qApp->setStyleSheet(styleSheet);
    return true;
}

bool StartHandOver::startLogin(const QStringList &sheets, const StartParameters &parameters)
{
    if (!loadGlobalStyleSheet(sheets)) {
        qWarning() << "qss can not be loaded,maybe error!";
        return false;
    }
    CSaTrack::CreateInstance()->track(QStringLiteral("$AppStart"), EVENTPARAMS());
    ApplicationFacade::instance()->startLogin(parameters.restart, parameters.languageChanged,
                                              parameters.passwordChanged, parameters.signInAddress,
                                              parameters.openForgetPage);
    // Told after startLogin has been called, and only when the parameters carry the flag.
    if (parameters.keyringKeptAccount)
        ApplicationFacade::instance()->tellKeyringKeptAccount();
    return true;
}
