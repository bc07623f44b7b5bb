// What the program shows, handed to the page's accessible mirror (web/a11y.js), and the
// mirror's way back into the program: the same input queue as the mouse and keyboard, so
// whatever the mirror does, a click or a key would do the same. The mirror's script is
// fetched only once the program first tells the page what it shows, after its first frame
// (the page's Module.kavroLoadMirror); what comes before it is there is kept for it
// (window.kavroPage).
mergeInto(LibraryManager.library, {
  kavro_page_start__deps: ['$KavroScreen'],
  kavro_page_start: function() {
    var page = window.kavroPage = window.kavroPage || {};
    page.input = {
      // A left click at x, y of a window's picture.
      click: function(windowId, x, y) {
        KavroScreen.push([KavroScreen.kind.down, windowId, x, y, 1, 0, 0, 0]);
        KavroScreen.push([KavroScreen.kind.up, windowId, x, y, 1, 0, 0, 0]);
      },
      // A command of the main window's menu, as the menu sends it.
      command: function(id) { KavroScreen.push([11, 0, 0, 0, 0, id, 0, 0]); }
    };
    if (window.kavroMirror) window.kavroMirror.connect(page.input);
  },

  kavro_page_state: function(json) {
    var page = window.kavroPage = window.kavroPage || {};
    page.state = UTF8ToString(json);
    if (window.kavroMirror) {
      window.kavroMirror.update(page.state);
    } else if (!page.loading && Module['kavroLoadMirror']) {
      page.loading = true;
      Module['kavroLoadMirror']();
    }
  }
});
