// Version-10 packages mark their slides as <section data-page> and keep the
// speaker notes in <aside class="note">; the player itself follows this prelude.
window.iSplayerOptions = {
    slideSelector: 'section[data-page]',
    notesSelector: 'aside.note',
    thumbsSelector: 'nav.thumbs',
    stepSelector: '.fragment'
};
