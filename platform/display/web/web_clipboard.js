// The web display's clipboard. The page keeps its own copy, which the program reads: the
// browser lets a page read its clipboard only with the user's leave, so what comes in from
// other programs comes with the user's own paste (Ctrl+V, Shift+Insert), whose paste event
// carries it. What the program copies goes to the browser's clipboard too, where the
// browser permits it (a copy made during a key press or a click is).
mergeInto(LibraryManager.library, {
  $KavroClipboard: {
    text: '',
    waiting: null, // the paste key held back until the browser's paste event brings the text
    // Whether a key press is a paste, which the browser must see first.
    isPaste: function(e) {
      return (e.ctrlKey && !e.altKey && e.code === 'KeyV') || (e.shiftKey && !e.ctrlKey && e.code === 'Insert');
    },
    // Holds `deliver` back until the browser's paste event has updated the copy, or until the
    // browser is done with the key without one (nothing to paste, or a browser that sends
    // none): a timeout of nothing, set only by this key.
    afterPaste: function(deliver) {
      var done = function() {
        if (KavroClipboard.waiting !== done) return;
        KavroClipboard.waiting = null;
        deliver();
      };
      KavroClipboard.waiting = done;
      setTimeout(done, 0);
    },
    start: function() {
      document.addEventListener('paste', function(e) {
        var text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
        if (text) KavroClipboard.text = text;
        e.preventDefault();
        if (KavroClipboard.waiting) KavroClipboard.waiting();
      });
    }
  },

  kavro_clipboard_set__deps: ['$KavroClipboard'],
  kavro_clipboard_set: function(utf8) {
    var text = UTF8ToString(utf8);
    KavroClipboard.text = text;
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(text).catch(function() {}); // not permitted: the page's copy serves
  },

  // The page's copy as UTF-8, in a buffer the caller frees.
  kavro_clipboard_get__deps: ['$KavroClipboard', 'malloc'],
  kavro_clipboard_get: function() {
    var size = lengthBytesUTF8(KavroClipboard.text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(KavroClipboard.text, buffer, size);
    return buffer;
  }
});
