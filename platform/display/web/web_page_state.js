// What the program shows, handed to the page's accessible mirror (web/a11y.js), and the
// mirror's way back into the program: the same input queue as the mouse and keyboard, so
// whatever the mirror does, a click or a key would do the same.
mergeInto(LibraryManager.library, {
  kavro_page_start__deps: ['$KavroScreen'],
  kavro_page_start: function() {
    var mirror = window.kavroMirror;
    if (!mirror) return;
    mirror.connect({
      // A left click at x, y of a window's picture.
      click: function(windowId, x, y) {
        KavroScreen.push([KavroScreen.kind.down, windowId, x, y, 1, 0, 0, 0]);
        KavroScreen.push([KavroScreen.kind.up, windowId, x, y, 1, 0, 0, 0]);
      },
      // A command of the main window's menu, as the menu sends it.
      command: function(id) { KavroScreen.push([11, 0, 0, 0, 0, id, 0, 0]); }
    });
  },

  kavro_page_state: function(json) {
    var mirror = window.kavroMirror;
    if (mirror) mirror.update(UTF8ToString(json));
  }
});
