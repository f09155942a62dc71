// Slide player run inside a slide package page once its web channel is up.
// Shows one slide at a time, reveals the ".fragment" steps of a slide one by
// one, and talks to the program through window.myHtmlPpt. Package markup is
// read through window.iSplayerOptions, which a package version may set first.
(function () {
    'use strict';

    var options = window.iSplayerOptions || {};
    var slideSelector = options.slideSelector || '.slide, [data-slide]';
    var notesSelector = options.notesSelector || '.notes, aside[data-notes]';
    var thumbsSelector = options.thumbsSelector || '.thumbs, [data-thumbs]';
    var stepSelector = options.stepSelector || '.fragment';
    var stepMillis = 300;

    var host = window.myHtmlPpt || null;
    var elements = Array.prototype.slice.call(document.querySelectorAll(slideSelector));
    var current = -1;
    var animation = null;   // {step, timer} while a step is being revealed
    var ready = false;

    // Bridge methods take exactly their declared arguments.
    function call(name) {
        if (host && typeof host[name] === 'function')
            host[name].apply(host, Array.prototype.slice.call(arguments, 1));
    }

    function stepsOf(index) {
        var slide = elements[index];
        return slide ? Array.prototype.slice.call(slide.querySelectorAll(stepSelector)) : [];
    }

    function shownSteps(index) {
        return stepsOf(index).filter(function (step) { return step.classList.contains('visible'); }).length;
    }

    function setAnimating(running) {
        call('getAnimationStates', running ? 'true' : 'false');
    }

    function finishAnimation() {
        if (!animation)
            return;
        clearTimeout(animation.timer);
        animation.step.classList.remove('animating');
        animation = null;
        setAnimating(false);
    }

    function status() {
        return {
            mouseEvent: {eventType: '', targetId: '', eventData: {}},
            isPlay: true,
            progress: [current, shownSteps(current), 0]
        };
    }

    function show(index, revealAll) {
        if (index < 0 || index >= elements.length)
            return false;
        finishAnimation();
        elements.forEach(function (slide, i) { slide.style.display = i === index ? '' : 'none'; });
        stepsOf(index).forEach(function (step) { step.classList.toggle('visible', !!revealAll); });
        var changed = index !== current;
        current = index;
        if (changed) {
            call('getDisplayPage', String(current));
            if (ready)
                call('getHtmlPptStatus', JSON.stringify(status()));
        }
        return true;
    }

    function revealNext(animated) {
        finishAnimation();
        var hidden = stepsOf(current).filter(function (step) { return !step.classList.contains('visible'); });
        if (hidden.length === 0)
            return show(current + 1, false);
        var step = hidden[0];
        step.classList.add('visible');
        if (!animated)
            return true;
        step.classList.add('animating');
        animation = {step: step, timer: setTimeout(finishAnimation, stepMillis)};
        setAnimating(true);
        return true;
    }

    function hideLast() {
        finishAnimation();
        var shown = stepsOf(current).filter(function (step) { return step.classList.contains('visible'); });
        if (shown.length === 0)
            return show(current - 1, true);
        shown[shown.length - 1].classList.remove('visible');
        return true;
    }

    var commands = {
        gotoPreviousSlide: function () { return show(current - 1, false); },
        gotoNextSlide: function () { return show(current + 1, false); },
        gotoPreviousStep: hideLast,
        gotoNextStep: function () { return revealNext(false); },
        play: function () { return revealNext(true); },
        pause: function () { finishAnimation(); return true; },
        gotoTargetSlide: function (page) { return show(Number(page), false); },
        deepDo: function (name) { return name === 'gotoPreviousStep' ? hideLast() : false; }
    };

    window.syncClient = {
        apiNode: function (name, arg) {
            var command = commands[name];
            if (!command) {
                console.warn('syncClient: unknown command ' + name);
                return false;
            }
            return command(arg);
        },
        setSyncStatus: function (text) {
            var parsed;
            try {
                parsed = JSON.parse(text);
            } catch (e) {
                console.warn('syncClient: status is not JSON');
                return false;
            }
            var page = parsed && parsed.progress && Number(parsed.progress[0]);
            return isFinite(page) && show(page, false);
        }
    };

    window.widgetCtrl = {
        audioVolume: function (volume) {
            var level = Math.min(1, Math.max(0, Number(volume) || 0));
            document.querySelectorAll('audio, video').forEach(function (media) { media.volume = level; });
        }
    };

    function visibility(selector) {
        return {
            visible: function (shown) {
                document.querySelectorAll(selector).forEach(function (element) { element.style.display = shown ? '' : 'none'; });
            }
        };
    }

    function snapshot(fileId) {
        call('snapshotFinished', JSON.stringify({index: String(current), fileId: String(fileId || '')}));
    }

    window.iSplayer = {
        slides: elements.map(function (slide, i) {
            var notes = slide.querySelector(notesSelector);
            return {
                index: i,
                title: slide.getAttribute('data-title') || (slide.querySelector('h1, h2') || {}).textContent || '',
                notes: notes ? notes.textContent.trim() : '',
                steps: stepsOf(i).length
            };
        }),
        slidesNotes: visibility(notesSelector),
        slidesThmbs: visibility(thumbsSelector),
        snapshot: snapshot
    };

    document.addEventListener('click', function (event) {
        var target = event.target.closest ? event.target.closest('[data-video], video') : null;
        if (!target)
            return;
        event.preventDefault();
        call('playVideo', JSON.stringify({
            page: current,
            src: target.getAttribute('data-video') || target.currentSrc || target.getAttribute('src') || ''
        }));
    }, true);

    var style = document.createElement('style');
    style.textContent = stepSelector + '{opacity:0;transition:opacity ' + stepMillis + 'ms}' +
        stepSelector + '.visible{opacity:1}';
    document.head.appendChild(style);

    show(0, false);
    ready = true;
    call('edpSlideFinish');
    var query = new URLSearchParams(window.location.search);
    if (query.get('snapshot') === 'true')
        snapshot(query.get('fileId'));
})();
