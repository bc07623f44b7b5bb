// The table for screen readers and the keyboard alone. The program tells the page what it
// shows after each input it has handled (web_page_state.js); from that this script keeps a
// visually hidden mirror of the windows (a region with the stock, the cards, the buttons
// and the menus' commands as buttons, an open dialog as an ARIA dialog), says each change
// in a polite live region, keeps the page's title, and draws an outline over the canvas
// where the focused control lies. Every control acts through the program's own input (a
// click where the mouse would click, the command the menu sends): the mirror never plays
// by itself. All text reaches the page as text, never as markup.
'use strict';
(function() {
  // Cards as the game numbers them: id = 13 * (suit - 1) + (rank - 1), suits in the order
  // spades, hearts, diamonds, clubs; named as the solver names them in its lines of play.
  var RANKS = ['Ace', 'Two', 'Three', 'Four', 'Five', 'Six', 'Seven', 'Eight', 'Nine', 'Ten', 'Jack', 'Queen',
    'King'];
  var SUITS = ['Spades', 'Hearts', 'Diamonds', 'Clubs'];
  var cardName = function(id) { return RANKS[id % 13] + ' of ' + SUITS[Math.floor(id / 13)]; };
  var slotOf = function(row, column) { return row * (row + 1) / 2 + column; };

  var bridge = null;  // the program's input (web_page_state.js)
  var state = null;   // what the program showed last, parsed
  var built = null;   // the mirror's fixed elements
  var controls = [];  // the focusable controls in the table's order: {key, element, act, ring}
  var keyboard = false; // the player works the mirror (focus came to it, no click on a canvas since)
  var lastKey = null;   // the table control focused last, where Tab takes up again
  var dialogKeys = {};  // the dialog's controls by key, while one is open

  var make = function(tag, attributes, text) {
    var e = document.createElement(tag);
    for (var name in attributes) e.setAttribute(name, attributes[name]);
    if (text !== undefined) e.textContent = text;
    return e;
  };

  var build = function() {
    var region = make('section', {id: 'mirror', 'class': 'visually-hidden', role: 'region', 'aria-label': 'Kavro table'});
    var b = {
      region: region,
      score: make('p'),
      waste: make('p'),
      stock: make('div'),
      pyramid: make('div', {role: 'group', 'aria-label': 'Pyramid'}),
      buttons: make('div', {role: 'group', 'aria-label': 'Buttons'}),
      menus: make('div', {role: 'group', 'aria-label': 'Menus'}),
      dialog: make('div', {id: 'mirror-dialog', 'class': 'visually-hidden', role: 'dialog', 'aria-modal': 'true',
        'aria-labelledby': 'mirror-dialog-caption', tabindex: '-1', hidden: ''}),
      news: make('div', {id: 'mirror-news', 'class': 'visually-hidden', role: 'status', 'aria-live': 'polite'}),
      ring: make('div', {id: 'mirror-focus', 'aria-hidden': 'true', hidden: ''})
    };
    b.ringLabel = make('span');
    b.ring.appendChild(b.ringLabel);
    [b.score, b.waste, b.stock, b.pyramid, b.buttons, b.menus].forEach(function(e) { region.appendChild(e); });
    var desk = document.getElementById('desk');
    var after = desk ? desk.nextSibling : null;
    [region, b.dialog, b.news, b.ring].forEach(function(e) { document.body.insertBefore(e, after); });
    // A click or a tap is the pointer's: the mirror's focus and outline give way to it.
    document.addEventListener('pointerdown', function(e) { if (!owns(e.target)) leave(); }, true);
    document.addEventListener('focusin', function(e) {
      if (owns(e.target)) keyboard = true;
      var c = controls.filter(function(c) { return c.element === e.target; })[0];
      if (c) lastKey = c.key;
      placeRing();
    });
    document.addEventListener('focusout', function() { setTimeout(placeRing, 0); });
    // The outline follows its canvas wherever the page puts it (a new size of the page, a
    // new scale, a dialog dragged): the program places its canvases by their style.
    window.addEventListener('resize', placeRing);
    window.addEventListener('scroll', placeRing, {capture: true, passive: true});
    // A canvas comes for a window or a menu as it opens: it is named at once.
    if (desk) {
      new MutationObserver(function() {
        if (state) label(state);
        placeRing();
      }).observe(desk, {subtree: true, childList: true, attributes: true, attributeFilter: ['style']});
    }
    return b;
  };

  var owns = function(element) {
    return !!built && !!element && (built.region.contains(element) || built.dialog.contains(element));
  };

  var leave = function() {
    keyboard = false;
    if (owns(document.activeElement)) document.activeElement.blur();
    placeRing();
  };

  // --- the controls ---------------------------------------------------------------------
  // A control keeps its element across updates while it stays, so the focus stays on it.
  var reuse = function(old, key, tag) {
    var e = old[key];
    if (e) {
      delete old[key];
      return e;
    }
    e = make(tag, tag === 'button' ? {type: 'button'} : {});
    e.dataset.key = key;
    e.addEventListener('click', function() { activate(e); });
    return e;
  };

  var setText = function(e, text) { if (e.textContent !== text) e.textContent = text; };
  var setAttr = function(e, name, value) {
    if (value === null) e.removeAttribute(name);
    else if (e.getAttribute(name) !== value) e.setAttribute(name, value);
  };

  // Puts `wanted` in `parent` in order, moving none of the children that stay: a control
  // taken out of the page and put back loses the focus.
  var sync = function(parent, wanted) {
    var keep = new Set(wanted);
    Array.prototype.slice.call(parent.childNodes).forEach(function(n) { if (!keep.has(n)) parent.removeChild(n); });
    wanted.forEach(function(w, i) { if (parent.childNodes[i] !== w) parent.insertBefore(w, parent.childNodes[i] || null); });
  };
  var groups = {}; // the table's groups by key, kept like its controls

  var group = function(key, label) {
    var g = groups[key] || (groups[key] = make('div', {role: 'group'}));
    setAttr(g, 'aria-label', label);
    return g;
  };

  // A screen reader's click on a control: whoever presses the mirror's controls works the
  // mirror, and a dialog they open takes its focus.
  var activate = function(element) {
    var c = controls.filter(function(c) { return c.element === element; })[0] ||
      dialogKeys[element.dataset.key];
    keyboard = true;
    if (c && c.act && bridge) c.act();
  };

  var canvasOf = function(dialog) {
    return document.querySelector(dialog ? '#desk canvas.window.dialog[data-active]' :
      '#desk canvas.window:not(.dialog):not(.popup)');
  };
  var clickAt = function(dialog, rect) {
    var canvas = canvasOf(dialog);
    // A window minimized or behind a dialog takes no clicks: neither does its mirror.
    if (!canvas || (!dialog && (!state.main || !state.main.enabled))) return;
    bridge.click(+canvas.dataset.window, Math.floor((rect[0] + rect[2]) / 2), Math.floor((rect[1] + rect[3]) / 2));
  };
  // A rectangle of the main window's client area in its picture.
  var inMain = function(rect) {
    var c = state.main.client;
    return [rect[0] + c[0], rect[1] + c[1], rect[2] + c[0], rect[3] + c[1]];
  };

  // "&Show Playable Cards\tCtrl+S": the words as shown, and the shortcut.
  var menuWords = function(text) {
    var parts = text.split('\t');
    return {words: parts[0].replace(/&(.)/g, '$1'), keys: parts[1] || ''};
  };

  var renderTable = function(s) {
    var old = {};
    controls.forEach(function(c) { old[c.key] = c.element; });
    var next = [];
    var main = s.main;
    if (!main) return; // no window yet to mirror
    var focusedIndex = controls.findIndex(function(c) { return c.element === document.activeElement; });
    setText(built.score, 'Score ' + s.pyramidCount);
    setText(built.waste, s.wasteShown && s.waste >= 0 ? 'Waste card: ' + cardName(s.waste) : 'The waste is empty');

    if (s.stockShown) {
      var b = reuse(old, 'stock', 'button');
      setText(b, 'Turn a stock card, ' + s.stockCount + ' left');
      sync(built.stock, [b]);
      next.push({key: 'stock', element: b, ring: inMain(s.views.stock), act: function() { clickAt(false, inMain(s.views.stock)); }});
    } else {
      var empty = groups.empty || (groups.empty = make('p', {}, 'The stock is empty'));
      sync(built.stock, [empty]);
    }

    // Rows from the bottom up, as Tab goes; each row left to right.
    var rows = [];
    for (var row = 6; row >= 0; row--) {
      var cells = [];
      for (var column = 0; column <= row; column++) {
        var slot = slotOf(row, column);
        var id = s.pyramid[slot];
        if (id < 0) continue;
        var name = cardName(id) + ', row ' + (row + 1);
        if (s.uncovered[slot]) {
          var key = 'card:' + id;
          var card = reuse(old, key, 'button');
          setText(card, name);
          setAttr(card, 'aria-disabled', s.playable[slot] ? null : 'true');
          setAttr(card, 'aria-description', s.playable[slot] ? 'playable' : 'not playable on the waste card');
          var rect = inMain(s.views.slots[slot]);
          next.push({key: key, element: card, ring: rect, act: clickAt.bind(null, false, rect)});
          cells.push(card);
        } else {
          var covered = groups['covered:' + id] || (groups['covered:' + id] = make('span'));
          setText(covered, name + ', covered. ');
          cells.push(covered);
        }
      }
      if (!cells.length) continue;
      var line = group('row:' + row, 'Row ' + (row + 1));
      sync(line, cells);
      rows.push(line);
    }
    sync(built.pyramid, rows);

    var buttons = [];
    (main ? main.buttons : []).forEach(function(c, i) {
      var key = 'button:' + i;
      var e = reuse(old, key, 'button');
      setText(e, c.text.replace(/&(.)/g, '$1'));
      setAttr(e, 'aria-disabled', c.enabled ? null : 'true');
      next.push({key: key, element: e, ring: c.rect, act: clickAt.bind(null, false, c.rect)});
      buttons.push(e);
    });
    sync(built.buttons, buttons);

    var menus = [];
    (main ? main.menu : []).forEach(function(title, t) {
      var menu = group('menu:' + t, menuWords(title.text).words + ' menu');
      var items = [];
      title.items.forEach(function(item) {
        if (item.separator) return;
        var key = 'menu:' + item.id;
        var e = reuse(old, key, 'button');
        var words = menuWords(item.text);
        setText(e, words.words);
        setAttr(e, 'aria-keyshortcuts', words.keys ? words.keys.replace(/Ctrl\+/g, 'Control+') : null);
        setAttr(e, 'aria-disabled', item.grayed ? 'true' : null);
        // An item that shows a check mark is a toggle.
        if (item.checked) e.dataset.toggle = '';
        setAttr(e, 'aria-pressed', e.dataset.toggle !== undefined ? String(!!item.checked) : null);
        next.push({key: key, element: e, ring: main.menuBar, label: menuWords(title.text).words + ': ' + words.words,
          act: function() { if (!item.grayed) bridge.command(item.id); }});
        items.push(e);
      });
      sync(menu, items);
      menus.push(menu);
    });
    sync(built.menus, menus);

    // The focused control gone (the card played): the focus takes the one now in its place.
    var lostFocus = keyboard && !s.dialog && focusedIndex >= 0 && !next.some(function(c) { return c.element === document.activeElement; });
    if (lastKey && !next.some(function(c) { return c.key === lastKey; })) {
      var at = controls.findIndex(function(c) { return c.key === lastKey; });
      lastKey = next.length ? next[Math.min(Math.max(at, 0), next.length - 1)].key : null;
    }
    controls = next;
    if (lostFocus && next.length) next[Math.min(focusedIndex, next.length - 1)].element.focus();
  };

  var lines = function(text) { return text.split(/\r\n|\r|\n/); };

  // Texts side by side, each several lines tall, with a one-line text above each: a table
  // drawn as columns (Low Scores' names, dates and scores), read row by row as a table.
  var findTable = function(controls) {
    var texts = controls.filter(function(c) { return c.kind === 'text'; });
    if (texts.length < 4) return null;
    var height = function(c) { return c.rect[3] - c.rect[1]; };
    var line = Math.min.apply(null, texts.map(height));
    var columns = texts.filter(function(c) { return height(c) >= 3 * line; });
    if (columns.length < 2 || columns.some(function(c) { return c.rect[1] !== columns[0].rect[1]; })) return null;
    columns.sort(function(a, b) { return a.rect[0] - b.rect[0]; });
    // Each column's heading: the one-line text just above it, nearest its left edge.
    var heads = columns.map(function(col) {
      var above = texts.filter(function(t) {
        return height(t) < 3 * line && t.rect[3] <= col.rect[1] && col.rect[1] - t.rect[3] <= 2 * line &&
          t.rect[0] < col.rect[2] && t.rect[2] > col.rect[0];
      });
      above.sort(function(a, b) { return Math.abs(a.rect[0] - col.rect[0]) - Math.abs(b.rect[0] - col.rect[0]); });
      return above[0] || null;
    });
    if (heads.some(function(h) { return !h; })) return null;
    var cells = columns.map(function(c) {
      var l = lines(c.text);
      while (l.length && l[l.length - 1] === '') l.pop();
      return l;
    });
    var rows = Math.max.apply(null, cells.map(function(l) { return l.length; }));
    var element = make('table');
    var head = make('tr');
    heads.forEach(function(h) { head.appendChild(make('th', {scope: 'col'}, h.text)); });
    element.appendChild(head);
    for (var r = 0; r < rows; r++) {
      var tr = make('tr');
      cells.forEach(function(l) { tr.appendChild(make('td', {}, l[r] || '')); });
      element.appendChild(tr);
    }
    var parts = heads.concat(columns);
    parts.sort(function(a, b) { return controls.indexOf(a) - controls.indexOf(b); });
    return {element: element, parts: parts};
  };

  // The open dialog: its caption, its words, its buttons and its field, in reading order.
  var renderDialog = function(s) {
    var d = built.dialog;
    var dialog = s.dialog;
    built.region.inert = !!dialog || !s.main || !s.main.enabled;
    if (!dialog) {
      d.hidden = true;
      d.removeAttribute('aria-owns');
      d.replaceChildren();
      dialogKeys = {};
      return;
    }
    var old = {};
    for (var k in dialogKeys) old[k] = dialogKeys[k].element;
    var keys = {};
    var children = [make('h2', {id: 'mirror-dialog-caption'}, dialog.caption)];
    var focus = null;
    var field = null, label = '';
    var typing = document.getElementById('kavro-typing');
    var table = findTable(dialog.controls);
    dialog.controls.forEach(function(c, i) {
      if (table && table.parts.indexOf(c) >= 0) {
        if (c === table.parts[0]) children.push(table.element);
      } else if (c.kind === 'text') {
        var p = make('p');
        lines(c.text).forEach(function(line, n) {
          if (n) p.appendChild(make('br'));
          p.appendChild(document.createTextNode(line));
        });
        if (c.text) children.push(p);
      } else if (c.kind === 'button') {
        var key = 'dialog:' + i + ':' + c.text;
        var e = reuse(old, key, 'button');
        setText(e, c.text.replace(/&(.)/g, '$1'));
        setAttr(e, 'aria-disabled', c.enabled ? null : 'true');
        keys[key] = {key: key, element: e, ring: c.rect, act: clickAt.bind(null, true, c.rect)};
        children.push(e);
        if (c.focus) focus = e;
      } else if (c.kind === 'field') {
        field = c;
        children.push(make('p', {id: 'mirror-field'}, (typing ? '' : 'Text field: ') + c.text));
      }
      if (c.kind === 'text' && c.text && !field) label = c.text;
    });
    // The page's own text input over the field (web_screen.js) is the dialog's field: named
    // by the text before it, described by what the field holds (the input itself stays
    // empty, passing on what is typed into it).
    if (typing) {
      setAttr(d, 'aria-owns', field ? typing.id : null);
      setAttr(typing, 'aria-label', field && label ? label : null);
      setAttr(typing, 'aria-describedby', field ? 'mirror-field' : null);
    }
    dialogKeys = keys;
    sync(d, children);
    d.hidden = false;
    // The game's dialog manager moves the focus (Tab, the arrows): the mirror follows it.
    if (keyboard && focus && document.activeElement !== focus) focus.focus();
    else if (keyboard && !focus && !owns(document.activeElement) && document.activeElement === document.body) d.focus();
  };

  // --- what is said -------------------------------------------------------------------
  var uncoveredCards = function(s) {
    var out = [];
    for (var i = 0; i < 28; i++) if (s.pyramid[i] >= 0 && s.uncovered[i]) out.push(s.pyramid[i]);
    return out;
  };
  var playableCount = function(s) {
    return s.playable.reduce(function(n, p) { return n + p; }, 0);
  };
  var rowOfSlot = function(slot) {
    var row = 0;
    while (slotOf(row + 1, 0) <= slot) row++;
    return row;
  };
  var list = function(names) {
    return names.length < 2 ? names.join('') : names.slice(0, -1).join(', ') + ' and ' + names[names.length - 1];
  };

  // The change from `p` to `s` in a few short sentences, or '' when the table is the same.
  var news = function(p, s) {
    if (!p) return '';
    var said = [];
    var gone = [], back = [];
    for (var i = 0; i < 28; i++) {
      if (p.pyramid[i] >= 0 && s.pyramid[i] < 0) gone.push(i);
      if (p.pyramid[i] < 0 && s.pyramid[i] >= 0) back.push(i);
    }
    var fresh = s.pyramid.every(function(id) { return id >= 0; }) && s.stockCount === 24 && !s.wasteShown;
    var changed = p.deck.join() !== s.deck.join() || p.stockCount !== s.stockCount || gone.length || back.length;
    var playable = playableCount(s);
    var canPlay = playable === 0 ? 'Nothing to play.' : playable === 1 ? 'One card to play.' : playable + ' cards to play.';
    // The first draw taken back leaves the deal as dealt, as Redeal after it does: the table
    // cannot tell the two apart, so the sentence is one that is true of both.
    var firstDrawBack = p.stockCount === 23 && p.undo && p.undo.kind === 1 && fresh && p.deck.join() === s.deck.join();
    if (firstDrawBack) {
      said.push('Back to the deal as dealt: the ' + cardName(p.waste) + ' is back on the stock, 24 cards. ' + canPlay);
    } else if (fresh && changed) {
      said.push(p.deck.join() !== s.deck.join() ? 'A new deal.' : 'The same deal again.');
      said.push('Score ' + s.pyramidCount + ', ' + s.stockCount + ' cards in the stock. ' + canPlay);
    } else if (gone.length === 1 && s.waste === p.pyramid[gone[0]]) {
      var before = uncoveredCards(p);
      var opened = uncoveredCards(s).filter(function(id) { return before.indexOf(id) < 0; });
      said.push('Played the ' + cardName(s.waste) + '.');
      if (opened.length) said.push('Uncovered ' + list(opened.map(function(id) { return 'the ' + cardName(id); })) + '.');
      said.push('Score ' + s.pyramidCount + '.');
      if (!s.ended) said.push(canPlay);
    } else if (s.stockCount === p.stockCount - 1 && gone.length === 0) {
      said.push('Turned the ' + cardName(s.waste) + ', ' + s.stockCount + ' left in the stock.');
      if (!s.ended) said.push(canPlay);
    } else if (back.length === 1 && s.stockCount === p.stockCount) {
      said.push('Undone: the ' + cardName(s.pyramid[back[0]]) + ' is back in row ' + (rowOfSlot(back[0]) + 1) + '.');
      said.push(s.wasteShown && s.waste >= 0 ? 'Waste card: ' + cardName(s.waste) + '.' : 'The waste is empty.');
      said.push('Score ' + s.pyramidCount + '. ' + canPlay);
    } else if (s.stockCount === p.stockCount + 1 && back.length === 0) {
      said.push('Undone: the ' + cardName(p.waste) + ' is back on the stock, ' + s.stockCount + ' cards.');
      said.push(s.wasteShown && s.waste >= 0 ? 'Waste card: ' + cardName(s.waste) + '.' : 'The waste is empty.');
      said.push(canPlay);
    }
    if (s.ended && !p.ended)
      said.push(s.pyramidCount <= 0 ? 'The pyramid is cleared: score ' + s.pyramidCount + '.' :
        'The game is over: score ' + s.pyramidCount + '.');
    if (s.showPlayableChecked !== p.showPlayableChecked)
      said.push('Show Playable Cards ' + (s.showPlayableChecked ? 'on.' : 'off.'));
    // A dialog that asks for text is read out as it opens: the low-score prompt.
    var asks = s.dialog && s.dialog.controls.some(function(c) { return c.kind === 'field'; });
    if (asks && (!p.dialog || p.dialog.caption !== s.dialog.caption)) {
      said.push(s.dialog.caption);
      s.dialog.controls.forEach(function(c) { if (c.kind === 'text' && c.text) said.push(c.text); });
    }
    return said.join(' ');
  };

  var say = function(text) {
    if (!text) return;
    built.news.textContent = text;
  };

  // --- the outline over the canvas ----------------------------------------------------
  var placeRing = function() {
    if (!built) return;
    var ring = built.ring;
    var focused = document.activeElement;
    var c = null;
    if (keyboard && owns(focused)) {
      c = controls.filter(function(c) { return c.element === focused; })[0] || dialogKeys[focused.dataset.key];
    }
    var dialog = c && dialogKeys[c.key] === c;
    var shown = c && state && (dialog ? state.dialog : state.main);
    var canvas = c && canvasOf(dialog);
    if (!c || !c.ring || !shown || !canvas || canvas.style.display === 'none') {
      ring.hidden = true;
      return;
    }
    var r = canvas.getBoundingClientRect();
    var unit = r.width / shown.picture[0];
    var pad = 2;
    ring.style.left = (r.left + c.ring[0] * unit - pad) + 'px';
    ring.style.top = (r.top + c.ring[1] * unit - pad) + 'px';
    ring.style.width = ((c.ring[2] - c.ring[0]) * unit + 2 * pad) + 'px';
    ring.style.height = ((c.ring[3] - c.ring[1]) * unit + 2 * pad) + 'px';
    setText(built.ringLabel, c.label || '');
    built.ringLabel.hidden = !c.label;
    ring.hidden = false;
  };

  // --- the page's words -------------------------------------------------------------
  var label = function(s) {
    if (s.main) {
      document.title = s.main.title + ' \u2014 score ' + s.pyramidCount + (s.ended ? ', game over' : '');
    }
    var canvases = document.querySelectorAll('#desk canvas.window');
    for (var i = 0; i < canvases.length; i++) {
      var canvas = canvases[i];
      setAttr(canvas, 'role', 'img');
      var dialog = canvas.classList.contains('dialog');
      var name = canvas.classList.contains('popup') ? 'A menu as drawn' :
        !dialog ? 'The ' + (s.main ? s.main.title : '') + ' window as drawn: score ' + s.pyramidCount + ', ' +
        s.stockCount + ' cards in the stock' :
        (s.dialog && canvas.dataset.active !== undefined ? 'The ' + s.dialog.caption + ' dialog as drawn' : 'A window as drawn');
      setAttr(canvas, 'aria-label', name);
    }
  };

  // --- keys ---------------------------------------------------------------------------
  var move = function(step) {
    if (!controls.length) return;
    var at = controls.findIndex(function(c) { return c.element === document.activeElement; });
    if (at < 0) {
      var kept = controls.findIndex(function(c) { return c.key === lastKey; });
      at = kept >= 0 ? kept : step < 0 ? controls.length - 1 : 0;
    } else {
      at = (at + step + controls.length) % controls.length;
    }
    keyboard = true;
    controls[at].element.focus();
  };

  window.kavroMirror = {
    connect: function(input) {
      bridge = input;
      if (!built) built = build();
    },

    update: function(json) {
      if (!built) built = build();
      var s = JSON.parse(json);
      var p = state;
      state = s;
      renderTable(s);
      renderDialog(s);
      label(s);
      // Back from a dialog: the focus goes back to the table where it was.
      if (p && p.dialog && !s.dialog && keyboard && !owns(document.activeElement)) move(0);
      say(news(p, s));
      placeRing();
    },

    // Whether the mirror takes this key from the game: Tab and Shift+Tab while the main
    // window has the input, Enter and Space on its control that has the focus. Alt and F10
    // open the game's menus: the mirror lets the focus go so that the menu's keys are the
    // game's.
    takesKey: function(e, down) {
      if (!state || !state.main || !state.main.enabled || state.dialog) return false;
      var focused = controls.filter(function(c) { return c.element === document.activeElement; })[0];
      if (e.altKey || e.key === 'Alt' || e.key === 'F10') {
        if (down && focused) {
          lastKey = focused.key;
          leave();
        }
        return false;
      }
      if (e.ctrlKey || e.metaKey) return false;
      if (e.key === 'Tab') {
        e.preventDefault();
        if (down) move(e.shiftKey ? -1 : 1);
        return true;
      }
      if (focused && (e.key === 'Enter' || e.key === ' ') && !e.shiftKey) {
        e.preventDefault();
        if (down && !e.repeat) {
          lastKey = focused.key;
          if (focused.act && bridge) focused.act();
        }
        return true;
      }
      return false;
    },

    // The program has ended: nothing is left to tell or to press.
    ended: function() {
      if (!built) return;
      built.region.hidden = true;
      built.dialog.hidden = true;
      built.ring.hidden = true;
      controls = [];
    }
  };
  // The program may have started before this script came: take up what it said.
  var page = window.kavroPage;
  if (page && page.input) window.kavroMirror.connect(page.input);
  if (page && page.state) window.kavroMirror.update(page.state);
})();
