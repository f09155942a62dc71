/*
 * Builds one self-contained HTML page on the server, with every value it needs written into its
 * script as a literal. In the browser the page posts its change to the modify route first, and
 * only an answer with code 0 is passed on over the web channel. The script text and value quoting
 * used here are public, so other page builders can share them.
 */
#include "ClientLivePage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebChannel>
#include <QtDebug>

// Keys missing from the channel become empty strings, so the page still renders. The title goes in
// twice and is escaped for each place: as HTML text in the heading, and as a script literal for
// the input's value.
QByteArray ClientLivePage::render(const QJsonObject &channel, const Params &params)
{
    const QString title = channel.value(QStringLiteral("name")).toString();
    // The seven values are filled in by one arg() call, which scans the template once. Chained
    // calls would rescan inserted text, and a title such as "50 %3" would then take in the next
    // value.
    const QString page = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Channel</title>"
        "<style>body{font-family:sans-serif;margin:24px;color:#111}input{width:100%;box-sizing:border-box;"
        "height:36px;margin:8px 0 24px}button{height:32px;padding:0 16px;margin-right:8px}</style>"
        "<script>%1</script></head><body>"
        "<h3>%2</h3><label for='title'>Title</label><input id='title' maxlength='100'>"
        "<button id='save'>Save</button><button id='delete'>Remove</button><p id='state'></p>"
        "<script>"
        "var channelId=%3, teamId=%4, token=%5, live=%6, bridge=null;"
        "document.getElementById('title').value=%7;"
        "document.getElementById('delete').disabled=live;"
        "if (typeof qt !== 'undefined') new QWebChannel(qt.webChannelTransport, function(c){bridge=c.objects.widget;});"
        "function change(body, type){"
        " fetch('/api/v1/live/channel/modify/'+encodeURIComponent(channelId)+'?teamId='+encodeURIComponent(teamId),"
        "  {method:'POST', headers:{'x-ocuvi-access-token':token,'Content-Type':'application/json'},"
        "   body:JSON.stringify(body)})"
        " .then(function(r){return r.json();}).then(function(a){"
        "  if (a.code!==0){document.getElementById('state').textContent=a.msg;return;}"
        "  var value={channelId:channelId,title:body.name||''};"
        "  if (bridge) bridge.postMessage(JSON.stringify({type:type,value:value}));});}"
        "document.getElementById('save').onclick=function(){"
        " change({name:document.getElementById('title').value},'save');};"
        "document.getElementById('delete').onclick=function(){change({deleted:true},'delete');};"
        "</script></body></html>")
                             .arg(bridgeScript(), title.toHtmlEscaped(),
                                  scriptValue(channel.value(QStringLiteral("channelId")).toString()),
                                  scriptValue(params.teamId), scriptValue(params.accessToken),
                                  params.live ? QStringLiteral("true") : QStringLiteral("false"), scriptValue(title));
    return page.toUtf8();
}

// Qt WebChannel's own script; its resources register when the library is
// loaded, which the use of its meta-object makes sure of.
QString ClientLivePage::bridgeScript()
{
    const char *library = QWebChannel::staticMetaObject.className();
    QFile script(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    // Without the resource the page gets an empty script element; only the log tells of it.
    if (!script.open(QIODevice::ReadOnly)) {
        qWarning() << "the script of" << library << "is missing; the channel page cannot reach the studio";
        return QString();
    }
    return QString::fromUtf8(script.readAll());
}

QString ClientLivePage::scriptValue(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    QString value = QString::fromUtf8(json.mid(1, json.size() - 2));
    return value.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
}
