// The web display's page side: a canvas for each top-level window on one "desk" that fills
// the page, and the page's mouse and keyboard turned into the display's input queue.
// Waiting for input returns to the browser (Asyncify) and is woken only by an input: no
// timer or animation frame runs while nothing happens.
mergeInto(LibraryManager.library, {
  $KavroScreen: {
    desk: null,
    windows: {},   // id -> {canvas, context, clientLeft, clientTop}
    scale: 1,
    queue: [],
    wake: null,
    active: 0,
    held: {},      // keys down, so a key released after the page lost focus still comes up
    // The input kinds, as WebInputType numbers them.
    kind: {move: 0, down: 1, up: 2, keyDown: 3, keyUp: 4, restore: 8, resize: 10},
    push: function(fields) {
      KavroScreen.queue.push(fields);
      var wake = KavroScreen.wake;
      if (wake) {
        KavroScreen.wake = null;
        wake();
      }
    },
    tidyTaskbar: function() {
      var bar = KavroScreen.desk.querySelector('.taskbar');
      if (bar && !bar.firstChild) bar.remove();
    },
    mods: function(e) {
      return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
    },
    // Virtual-key codes of the layer (Windows' VK_ numbers), by the key's place.
    codes: {
      Enter: 13, NumpadEnter: 13, Escape: 27, Backspace: 8, Tab: 9, Space: 32, Delete: 46, Insert: 45,
      Home: 36, End: 35, PageUp: 33, PageDown: 34, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
      ShiftLeft: 16, ShiftRight: 16, ControlLeft: 17, ControlRight: 17, AltLeft: 18, AltRight: 18,
      Semicolon: 186, Equal: 187, Comma: 188, Minus: 189, Period: 190, Slash: 191, Backquote: 192,
      BracketLeft: 219, Backslash: 220, BracketRight: 221, Quote: 222
    },
    // The keypad's cursor keys, which it gives while Num Lock is off.
    keypad: {ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Home: 36, End: 35, PageUp: 33,
             PageDown: 34, Insert: 45, Delete: 46},
    virtualKey: function(e) {
      var k = e.key;
      // A letter or digit is the key the layout shows, wherever it sits.
      if (k.length === 1) {
        var c = k.toUpperCase().charCodeAt(0);
        if ((c >= 65 && c <= 90) || (c >= 48 && c <= 57)) return c;
      }
      if (e.code.indexOf('Numpad') === 0) {
        if (k.length === 1 && k >= '0' && k <= '9') return k.charCodeAt(0);
        if (KavroScreen.keypad[k]) return KavroScreen.keypad[k];
      }
      var f = /^F([0-9]+)$/.exec(e.code);
      if (f && +f[1] >= 1 && +f[1] <= 12) return 111 + +f[1];
      if (/^Key[A-Z]$/.test(e.code)) return e.code.charCodeAt(3);
      if (/^Digit[0-9]$/.test(e.code)) return e.code.charCodeAt(5);
      return KavroScreen.codes[e.code] || 0;
    },
    // Keys left to the browser: reload, full screen and the developer tools. All others go
    // to the game, Ctrl+R (Redeal) among them; those a browser keeps from every page
    // (Ctrl+N, Ctrl+T, Ctrl+W in a tab) never reach it, and reach it in an app's window.
    browserKeeps: function(e) {
      return e.code === 'F5' || e.code === 'F11' || e.code === 'F12' || (e.ctrlKey && e.shiftKey && e.code === 'KeyI');
    },
    key: function(e, down) {
      if (KavroScreen.browserKeeps(e)) return;
      // Once the program has ended the page's own controls take the keys (Start again).
      if (KavroScreen.ended) return;
      // An input method's keys make its composition in the page's text input (see
      // `typing`); what it gives comes as text.
      if (e.isComposing || e.keyCode === 229 || e.key === 'Process' || e.key === 'Unidentified') return;
      // Tab, Enter and Space on the page's accessible mirror (web/a11y.js) are its own.
      if (window.kavroMirror && window.kavroMirror.takesKey(e, down)) return;
      // A paste goes to the browser first, which brings the text; then to the program.
      if (down && KavroClipboard.isPaste(e)) {
        var fields = KavroScreen.keyFields(e, down);
        if (fields) KavroClipboard.afterPaste(function() { KavroScreen.push(fields); });
        return;
      }
      e.preventDefault();
      var fields = KavroScreen.keyFields(e, down);
      if (fields) KavroScreen.push(fields);
    },
    // The input a key event makes, or null for one the display does not pass on.
    keyFields: function(e, down) {
      var vk = KavroScreen.virtualKey(e);
      // The character the browser's layout types, as a code point: the display lets it
      // win over the key when the layer's own (US) layout would type another one.
      var typed = down && e.key.length <= 2 && e.key.codePointAt(0) >= 32 ? e.key.codePointAt(0) : 0;
      if (!vk && !typed) return null;
      if (down) KavroScreen.held[vk] = true; else if (!KavroScreen.held[vk]) return null; else delete KavroScreen.held[vk];
      var kind = down ? KavroScreen.kind.keyDown : KavroScreen.kind.keyUp;
      return [kind, KavroScreen.active, 0, 0, 0, vk, KavroScreen.mods(e), typed];
    },
    // Where a mouse event falls in a window's picture: device pixels mapped through the
    // window's scale, as its picture was drawn.
    mouse: function(id, canvas, e, kind) {
      var w = KavroScreen.windows[id];
      if (!w || !w.width) return;
      var r = canvas.getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      var x = Math.floor((e.clientX - r.left) * ratio * w.pictureWidth / w.width);
      var y = Math.floor((e.clientY - r.top) * ratio * w.pictureHeight / w.height);
      var button = e.button === 0 ? 1 : e.button === 2 ? 2 : 0;
      if (kind !== KavroScreen.kind.move && !button) return;
      KavroScreen.push([kind, id, x, y, button || 1, 0, KavroScreen.mods(e), 0]);
    }
  },

  // The page's own text input over an edit field that has the layer's focus: touch
  // screens open their keyboard for a real input of the page only, and on-screen keyboards
  // and input methods give text as input and composition events, not key presses. The
  // input stays empty and invisible: what arrives in it is passed on as typed characters
  // and taken out. Key presses (a hardware keyboard) go the usual way and never reach it.
  $KavroTyping: {
    input: null,
    window: 0,
    make: function() {
      var input = document.createElement('input');
      input.type = 'text';
      input.id = 'kavro-typing';
      // Nothing may change what the player types: no completion, correction, capitals or
      // suggestions; the keyboard's action key says it ends the entry.
      input.autocomplete = 'off';
      input.setAttribute('autocorrect', 'off');
      input.setAttribute('autocapitalize', 'off');
      input.spellcheck = false;
      input.setAttribute('enterkeyhint', 'done');
      input.setAttribute('inputmode', 'text');
      var typed = function() {
        var text = input.value;
        input.value = '';
        for (var ch of text) {
          var c = ch.codePointAt(0);
          if (c >= 32) KavroScreen.push([KavroScreen.kind.keyDown, KavroScreen.active, 0, 0, 0, 0, 0, c]);
        }
      };
      var key = function(vk) {
        KavroScreen.push([KavroScreen.kind.keyDown, KavroScreen.active, 0, 0, 0, vk, 0, 0]);
        KavroScreen.push([KavroScreen.kind.keyUp, KavroScreen.active, 0, 0, 0, vk, 0, 0]);
      };
      input.addEventListener('beforeinput', function(e) {
        if (e.isComposing) return;
        var keys = {insertLineBreak: 13, insertParagraph: 13, deleteContentBackward: 8, deleteContentForward: 46};
        if (keys[e.inputType]) {
          e.preventDefault();
          key(keys[e.inputType]);
        }
      });
      input.addEventListener('input', function(e) { if (!e.isComposing) typed(); });
      input.addEventListener('compositionend', typed);
      // A tap on the field reaches the field too (the caret goes where it falls), while
      // the browser gives the input its focus and the keyboard comes up.
      var pointer = function(kind) {
        return function(e) {
          var w = KavroScreen.windows[KavroTyping.window];
          if (w) KavroScreen.mouse(KavroTyping.window, w.canvas, e, kind);
        };
      };
      input.addEventListener('pointerdown', pointer(KavroScreen.kind.down));
      input.addEventListener('pointerup', pointer(KavroScreen.kind.up));
      input.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      KavroScreen.desk.appendChild(input);
      KavroTyping.input = input;
      return input;
    }
  },

  kavro_text_field__deps: ['$KavroScreen', '$KavroTyping'],
  kavro_text_field: function(id, x, y, width, height) {
    var input = KavroTyping.input || (id ? KavroTyping.make() : null);
    if (!input) return;
    KavroTyping.window = id;
    if (!id) {
      if (document.activeElement === input) input.blur();
      input.style.display = 'none';
      return;
    }
    var ratio = window.devicePixelRatio || 1;
    input.style.display = 'block';
    input.style.left = x / ratio + 'px';
    input.style.top = y / ratio + 'px';
    input.style.width = width / ratio + 'px';
    input.style.height = height / ratio + 'px';
    if (document.activeElement !== input) input.focus({preventScroll: true});
  },

  kavro_screen_start__deps: ['$KavroScreen', '$KavroClipboard'],
  kavro_screen_start: function() {
    KavroClipboard.start();
    var desk = document.getElementById('desk');
    if (!desk) {
      desk = document.createElement('div');
      desk.id = 'desk';
      document.body.appendChild(desk);
    }
    KavroScreen.desk = desk;
    // A press on the page outside every window is a press outside the program's windows,
    // as on a desktop: it closes an open menu (which takes any press away from it) and
    // does nothing else.
    desk.addEventListener('pointerdown', function(e) {
      if (e.target !== desk || !KavroScreen.active) return;
      var far = -0x4000;
      KavroScreen.push([KavroScreen.kind.down, KavroScreen.active, far, far, 1, 0, KavroScreen.mods(e), 0]);
      KavroScreen.push([KavroScreen.kind.up, KavroScreen.active, far, far, 1, 0, KavroScreen.mods(e), 0]);
    });
    window.addEventListener('keydown', function(e) { KavroScreen.key(e, true); });
    window.addEventListener('keyup', function(e) { KavroScreen.key(e, false); });
    // A page that loses the keyboard sees no releases: let the held keys go up.
    window.addEventListener('blur', function() {
      for (var vk in KavroScreen.held)
        KavroScreen.push([KavroScreen.kind.keyUp, KavroScreen.active, 0, 0, 0, +vk, 0, 0]);
      KavroScreen.held = {};
    });
    window.addEventListener('resize', function() {
      KavroScreen.push([KavroScreen.kind.resize, 0, 0, 0, 0, 0, 0, 0]);
    });
    var ratio = window.devicePixelRatio || 1;
    // A change of the device pixel ratio (zoom, another screen) changes the scale too.
    var watchRatio = function() {
      matchMedia('(resolution: ' + ratio + 'dppx)').addEventListener('change', function() {
        ratio = window.devicePixelRatio || 1;
        KavroScreen.push([KavroScreen.kind.resize, 0, 0, 0, 0, 0, 0, 0]);
        watchRatio();
      }, {once: true});
    };
    watchRatio();
  },

  kavro_screen_size__deps: ['$KavroScreen'],
  kavro_screen_size: function(width, height, pageWidth, pageHeight, unit) {
    var ratio = window.devicePixelRatio || 1;
    var r = KavroScreen.desk.getBoundingClientRect();
    HEAP32[width >> 2] = Math.floor(r.width * ratio);
    HEAP32[height >> 2] = Math.floor(r.height * ratio);
    HEAP32[pageWidth >> 2] = Math.floor(document.documentElement.clientWidth * ratio);
    HEAP32[pageHeight >> 2] = Math.floor(document.documentElement.clientHeight * ratio);
    // The browser lays pages out in 1/64 of a CSS pixel: a canvas whose place and size
    // are not whole 64ths in CSS pixels is resampled (at a ratio of 3, every size not a
    // multiple of 3 device pixels), so they are kept to multiples of the smallest number
    // of device pixels that is.
    var step = 1;
    while (step < 64 && Math.abs(step * 64 / ratio - Math.round(step * 64 / ratio)) > 1e-6) step++;
    HEAP32[unit >> 2] = step < 64 ? step : 1;
  },

  kavro_screen_set_scale__deps: ['$KavroScreen'],
  kavro_screen_set_scale: function(scale) {
    KavroScreen.scale = scale;
    document.documentElement.dataset.scale = scale;
  },

  kavro_window_open__deps: ['$KavroScreen'],
  kavro_window_open: function(id, owned) {
    var canvas = document.createElement('canvas');
    canvas.className = owned === 2 ? 'window popup' : owned ? 'window dialog' : 'window'; // 2: a pop-up menu
    canvas.style.display = 'none';
    canvas.dataset.window = id;
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    canvas.addEventListener('pointerdown', function(e) {
      canvas.setPointerCapture(e.pointerId);
      e.preventDefault();
      KavroScreen.mouse(id, canvas, e, KavroScreen.kind.down);
    });
    canvas.addEventListener('pointerup', function(e) { KavroScreen.mouse(id, canvas, e, KavroScreen.kind.up); });
    canvas.addEventListener('pointermove', function(e) { KavroScreen.mouse(id, canvas, e, KavroScreen.kind.move); });
    KavroScreen.desk.appendChild(canvas);
    KavroScreen.windows[id] = {canvas: canvas, context: canvas.getContext('2d', {alpha: false})};
  },

  kavro_window_close__deps: ['$KavroScreen'],
  kavro_window_close: function(id) {
    var w = KavroScreen.windows[id];
    if (!w) return;
    w.canvas.remove();
    if (w.restore) w.restore.remove();
    KavroScreen.tidyTaskbar();
    delete KavroScreen.windows[id];
  },

  kavro_window_place__deps: ['$KavroScreen'],
  kavro_window_place: function(id, x, y, width, height, unit, pictureWidth, pictureHeight, left, top, right, bottom) {
    var w = KavroScreen.windows[id];
    if (!w) return;
    var ratio = window.devicePixelRatio || 1;
    var c = w.canvas;
    var backingWidth = Math.ceil(width / unit) * unit, backingHeight = Math.ceil(height / unit) * unit;
    if (c.width !== backingWidth || c.height !== backingHeight) {
      c.width = backingWidth;
      c.height = backingHeight;
      // What the picture leaves of the backing (less than a unit) is the desk's colour.
      if (backingWidth !== width || backingHeight !== height) {
        w.context.fillStyle = getComputedStyle(document.body).backgroundColor || '#008080';
        w.context.fillRect(0, 0, backingWidth, backingHeight);
      }
    }
    w.width = width;
    w.height = height;
    w.pictureWidth = pictureWidth;
    w.pictureHeight = pictureHeight;
    // CSS pixels are device pixels over the ratio: the canvas's pixels stay the screen's.
    c.style.left = x / ratio + 'px';
    c.style.top = y / ratio + 'px';
    c.style.width = backingWidth / ratio + 'px';
    c.style.height = backingHeight / ratio + 'px';
    c.dataset.client = [left, top, right, bottom].join(',');
    c.dataset.picture = [pictureWidth, pictureHeight].join(',');
    c.dataset.device = [width, height].join(',');
    c.dataset.unit = unit;
  },

  kavro_window_show__deps: ['$KavroScreen'],
  kavro_window_show: function(id, visible) {
    var w = KavroScreen.windows[id];
    if (!w) return;
    w.canvas.style.display = visible ? 'block' : 'none';
    if (visible && w.restore) {
      w.restore.remove();
      w.restore = null;
      KavroScreen.tidyTaskbar();
    }
  },

  kavro_window_raise__deps: ['$KavroScreen'],
  kavro_window_raise: function(id) {
    var w = KavroScreen.windows[id];
    if (!w) return;
    KavroScreen.active = id;
    for (var other in KavroScreen.windows) delete KavroScreen.windows[other].canvas.dataset.active;
    w.canvas.dataset.active = '';
    KavroScreen.desk.appendChild(w.canvas); // the last child is drawn in front
  },

  // A minimized window leaves a button on a small task bar at the desk's foot that restores it.
  kavro_window_minimize__deps: ['$KavroScreen'],
  kavro_window_minimize: function(id, title) {
    var w = KavroScreen.windows[id];
    if (!w || w.restore) return;
    w.canvas.style.display = 'none';
    // The task bar: made with the first button, gone with the last.
    var bar = KavroScreen.desk.querySelector('.taskbar');
    if (!bar) {
      bar = document.createElement('div');
      bar.className = 'taskbar';
      bar.setAttribute('role', 'toolbar');
      KavroScreen.desk.appendChild(bar);
    }
    var b = document.createElement('button');
    b.type = 'button';
    b.className = 'restore';
    b.textContent = UTF8ToString(title); // the title is the program's text, shown as text
    b.title = 'Restore ' + b.textContent;
    b.addEventListener('click', function() {
      b.remove();
      if (!bar.firstChild) bar.remove();
      w.restore = null;
      w.canvas.style.display = 'block';
      KavroScreen.push([KavroScreen.kind.restore, id, 0, 0, 0, 0, 0, 0]);
    });
    w.restore = b;
    bar.appendChild(b);
  },

  kavro_window_present__deps: ['$KavroScreen'],
  kavro_window_present: function(id, rgba, x, y, width, height) {
    var w = KavroScreen.windows[id];
    if (!w || width <= 0 || height <= 0) return;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    w.context.putImageData(new ImageData(pixels, width, height), x, y);
  },

  kavro_set_title: function(title) {
    document.title = UTF8ToString(title);
  },

  kavro_next_input__deps: ['$KavroScreen'],
  kavro_next_input: function(fields) {
    var e = KavroScreen.queue.shift();
    if (!e) return 0;
    for (var i = 0; i < 8; i++) HEAP32[(fields >> 2) + i] = e[i];
    return 1;
  },

  kavro_wait_input__deps: ['$KavroScreen'],
  kavro_wait_input: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      if (KavroScreen.queue.length) {
        wakeUp();
        return;
      }
      // The page's tests read "waiting" as: the program has done all it can with its input.
      document.documentElement.dataset.waiting = '';
      KavroScreen.wake = function() {
        delete document.documentElement.dataset.waiting;
        wakeUp();
      };
    });
  },

  kavro_program_ended__deps: ['$KavroScreen'],
  kavro_program_ended: function() {
    KavroScreen.ended = true;
    if (Module['kavroEnded']) Module['kavroEnded']();
  }
});
