#include "FocusWatcher.h"

#include <QRegularExpression>
#include <QUuid>

namespace {
// Editable: text fields, text areas and content-editable elements; a
// "readonly" attribute takes that away only when its value is exactly
// "readonly". A frame whose focus moved into a child frame stays silent:
// the child reports. Bounds are the element's in its own frame.
const char kWatcherScript[] = R"JS((function() {
  var token = '%1';
  var textTypes = ['text', 'search', 'email', 'url', 'tel', 'password', 'number', 'date',
                   'datetime-local', 'month', 'time', 'week'];
  function editable(el) {
    if (!el || !el.tagName) return false;
    if (el.getAttribute('readonly') === 'readonly') return false;
    if (el.isContentEditable || el.tagName === 'TEXTAREA') return true;
    return el.tagName === 'INPUT' && textTypes.indexOf(String(el.type).toLowerCase()) >= 0;
  }
  function report(el) {
    var r = el ? el.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    console.log([token, editable(el) ? 1 : 0, Math.round(r.left), Math.round(r.top),
                 Math.round(r.width), Math.round(r.height)].join(' '));
  }
  function inner(el) { return el && (el.tagName === 'IFRAME' || el.tagName === 'FRAME'); }
  window.addEventListener('focusin', function(e) { if (!inner(e.target)) report(e.target); }, true);
  window.addEventListener('focusout', function(e) {
    if (e.relatedTarget) return;
    setTimeout(function() {
      var a = document.activeElement;
      if (!a || a === document.body || a === document.documentElement) report(null);
    }, 0);
  }, true);
})();)JS";
}

FocusWatcher::FocusWatcher()
    : m_token(QUuid::createUuid().toString(QUuid::Id128))
{
}

QString FocusWatcher::script() const
{
    return QString::fromLatin1(kWatcherScript).arg(m_token);
}

bool FocusWatcher::take(const QString &message, Report *report, bool *changed)
{
    *changed = false;
    if (!message.startsWith(m_token + QLatin1Char(' ')))
        return false;
    static const QRegularExpression form(QStringLiteral("^([01]) (-?\\d{1,7}) (-?\\d{1,7}) (\\d{1,7}) (\\d{1,7})$"));
    const QRegularExpressionMatch match = form.match(message.mid(m_token.size() + 1));
    if (!match.hasMatch())
        return true;
    const int editable = match.captured(1).toInt();
    if (editable == m_lastEditable)
        return true;
    m_lastEditable = editable;
    report->editable = editable == 1;
    report->bounds = QRect(match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt(),
                           match.captured(5).toInt());
    *changed = true;
    return true;
}

void FocusWatcher::reset()
{
    m_lastEditable = -1;
}
