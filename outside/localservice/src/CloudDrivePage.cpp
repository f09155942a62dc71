/*
 * Serves two fixed pages that differ only in their markup and script; no user data is written into
 * them here. Everything personal arrives in the browser, over the web channel and the file list
 * route. Both pages embed the same style and the same channel script, which must come before the
 * inline script that creates a QWebChannel.
 */
#include "CloudDrivePage.h"

#include "ClientLivePage.h"

#include <QString>

namespace {

const char kStyle[] =
    "<style>body{font-family:sans-serif;margin:24px 24px 24px 24px;color:#222}h2{margin:0 0 16px}"
    "table{border-collapse:collapse;width:100%}td,th{text-align:left;padding:8px;border-bottom:1px solid #e5e5e5}"
    "button{height:28px;padding:0 12px;margin-right:6px}#state{color:#888}</style>";

} // namespace

// Loading is a chain: the channel opens, generateToken calls back with JSON text, the token is
// taken from it, the list is fetched, the table is drawn and pageLoadFinished is called. Token
// text that does not parse counts as an empty token, and the fetch still goes out. Outside the
// studio, where qt is undefined, the chain never starts and the page stays at "Loading...".
QByteArray CloudDrivePage::listPage()
{
    // Sizes arrive in KiB: 512 shows as "512.0 KB" and 1536 as "1.5 MB". States 2 and 1 show as
    // converted and converting; otherwise the extension is shown, or "file" when there is none.
    // Names are set through textContent, so markup in a file name stays text. Open passes the
    // whole list with the row's index, while Save passes only that file's download path.
    const QString page = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Cloud Drive</title>%1"
        "<script>%2</script></head><body>"
        "<h2>Cloud Drive</h2><p id='state'>Loading...</p>"
        "<table id='files'><thead><tr><th>Name</th><th>Size</th><th>Kind</th><th></th></tr></thead>"
        "<tbody></tbody></table>"
        "<p><a href='#' id='help'>How do files get here?</a></p>"
        "<script>"
        "var disk=null, widget=null, files=[];"
        "window.vyoClientAPI={callback:function(key,data){console.log('callback|'+key+'|'+data);},"
        " visibilitychange:function(){console.log('visibilitychange');}};"
        "function sizeText(kib){return kib<1024?kib.toFixed(1)+' KB':(kib/1024).toFixed(1)+' MB';}"
        "function kindText(f){return f.state===2?'converted':(f.state===1?'converting':(f.fileExt||'file'));}"
        "function render(){var body=document.querySelector('#files tbody');body.innerHTML='';"
        " document.getElementById('state').textContent=files.length?'':'No files on your cloud drive yet.';"
        " files.forEach(function(f,i){var row=document.createElement('tr');"
        "  [f.userFileName,sizeText(f.size),kindText(f)].forEach(function(t){var c=document.createElement('td');"
        "   c.textContent=t;row.appendChild(c);});"
        "  var c=document.createElement('td');"
        "  var open=document.createElement('button');open.textContent='Open';open.className='open';"
        "  open.onclick=function(){disk.openFiles(JSON.stringify(files),i);};"
        "  var save=document.createElement('button');save.textContent='Save';save.className='save';"
        "  save.onclick=function(){disk.downloadFileByUrls(f.downloadPath);};"
        "  c.appendChild(open);c.appendChild(save);row.appendChild(c);body.appendChild(row);});}"
        "function load(token){fetch('/api/v1/disk/file/list',{headers:{'x-ocuvi-access-token':token}})"
        " .then(function(r){return r.json();}).then(function(a){"
        "  if(a.code!==0){document.getElementById('state').textContent='Sign in to see your cloud drive.';return;}"
        "  files=a.data.files;render();widget.pageLoadFinished();})"
        " .catch(function(){document.getElementById('state').textContent='The cloud drive cannot be reached.';});}"
        "document.getElementById('help').onclick=function(e){e.preventDefault();"
        " disk.openSubWindow(JSON.stringify({url:location.origin+'/client/cloud/ocuvi/help',size:'560*420'}),'help');};"
        "if(typeof qt!=='undefined')new QWebChannel(qt.webChannelTransport,function(c){"
        " widget=c.objects.widget;disk=c.objects.cloudDisk;"
        " widget.generateToken(function(t){var token='';try{token=JSON.parse(t)['x-ocuvi-access-token']||'';}catch(e){}"
        "  load(token);});});"
        "</script></body></html>")
                             .arg(QLatin1String(kStyle), ClientLivePage::bridgeScript());
    return page.toUtf8();
}

// Nothing is fetched, so the page reports itself loaded as soon as the channel is open. The button
// hands over its result before it asks for the window to close, since the page may be gone
// afterwards.
QByteArray CloudDrivePage::helpPage()
{
    const QString page = QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>Cloud Drive help</title>%1"
        "<script>%2</script></head><body>"
        "<h2>Your cloud drive</h2>"
        "<p>Documents you add to a content area from your computer are kept on your cloud drive. "
        "Choose <b>Open</b> to show one in the area you picked, or <b>Save</b> to keep a copy on this computer.</p>"
        "<button id='done'>Got it</button>"
        "<script>"
        "if(typeof qt!=='undefined')new QWebChannel(qt.webChannelTransport,function(c){"
        " var disk=c.objects.cloudDisk;c.objects.widget.pageLoadFinished();"
        " document.getElementById('done').onclick=function(){disk.setCbKeyData(JSON.stringify({read:true}));"
        "  disk.closeWindow();};});"
        "</script></body></html>")
                             .arg(QLatin1String(kStyle), ClientLivePage::bridgeScript());
    return page.toUtf8();
}
