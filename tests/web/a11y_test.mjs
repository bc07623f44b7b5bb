// The page as a screen reader and the keyboard alone use it: Chromium's accessibility tree
// after a deal, a draw, a play and an undo (the names and states against the headless
// runner's state line for the same moves), the live region's sentences, the dialogs' trees,
// and a deal the solver clears played with Tab, Enter and typed text alone, its pictures and
// stored files the runner's for the same moves; then the menus' commands, the game's own
// keys with the focus on the mirror, and the focus outline over the canvas.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { EPOCH, HEADLESS, Game, check, difference, folder, readPng, removeFolder, run } from './harness.mjs';

const SOLVE = process.env.KAVRO_SOLVE;
const NAME = 'Kay Tester';

// The runner on `steps`, in `work`: its state lines and pictures, by the names of the steps.
function runner(steps, work, epoch) {
  const lines = steps.map(s => s.startsWith('shot ') ? `shot-window ${join(work, s.slice(5) + '.png')}` :
    s.startsWith('state ') ? 'state' : s);
  writeFileSync(join(work, 'script.txt'), lines.join('\n') + '\n', 'latin1');
  const out = execFileSync(HEADLESS, ['--epoch', String(epoch), join(work, 'script.txt')], { cwd: work }).toString();
  const states = out.split('\n').filter(l => l.startsWith('{')).map(l => JSON.parse(l));
  const result = { states: {}, shots: {} };
  for (const s of steps) {
    if (s.startsWith('state ')) result.states[s.slice(6)] = states.shift();
    if (s.startsWith('shot ')) result.shots[s.slice(5)] = readPng(join(work, s.slice(5) + '.png'));
  }
  return result;
}

// The first deal from EPOCH on that the solver clears, with its line of play.
function clearableDeal() {
  for (let seconds = EPOCH; seconds < EPOCH + 100; seconds++) {
    const answer = JSON.parse(execFileSync(SOLVE, ['--json', String(seconds)]).toString());
    if (answer.clearable) return answer;
  }
  throw new Error('no deal the solver clears near ' + EPOCH);
}

const RANKS = ['Ace', 'Two', 'Three', 'Four', 'Five', 'Six', 'Seven', 'Eight', 'Nine', 'Ten', 'Jack', 'Queen', 'King'];
const SUITS = ['Spades', 'Hearts', 'Diamonds', 'Clubs'];
const cardName = id => `${RANKS[id % 13]} of ${SUITS[Math.floor(id / 13)]}`;
const centre = r => `${Math.floor((r[0] + r[2]) / 2)} ${Math.floor((r[1] + r[3]) / 2)}`;
const slotRow = slot => { let row = 0; while ((row + 1) * (row + 2) / 2 <= slot) row++; return row; };

// --- the accessibility tree ---------------------------------------------------------------
async function axTree(page) {
  const { nodes } = await page.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map(n => [n.nodeId, n]));
  const shown = n => !n.ignored;
  const prop = (n, name) => n.properties?.find(p => p.name === name)?.value?.value;
  const node = n => ({ role: n.role?.value, name: n.name?.value ?? '', disabled: !!prop(n, 'disabled'),
    focused: !!prop(n, 'focused'), pressed: prop(n, 'pressed'), modal: !!prop(n, 'modal'), raw: n });
  const within = (root, role) => {
    const out = [];
    const walk = n => {
      for (const id of n.childIds || []) {
        const c = byId.get(id);
        if (!c) continue;
        if (shown(c) && (!role || c.role?.value === role)) out.push(node(c));
        walk(c);
      }
    };
    walk(root.raw);
    return out;
  };
  const all = nodes.filter(shown).map(node);
  return {
    all,
    find: (role, name) => all.filter(n => n.role === role && (name === undefined || (name instanceof RegExp ? name.test(n.name) : n.name === name))),
    within,
    text: root => within(root, 'StaticText').map(n => n.name).join(' '),
  };
}

// The card buttons the runner's state says the mirror must have: every uncovered card, named
// as the game names it, disabled unless it can be played.
function expectedCards(state) {
  const out = [];
  for (let row = 6; row >= 0; row--)
    for (let column = 0; column <= row; column++) {
      const slot = row * (row + 1) / 2 + column;
      if (state.pyramid[slot] >= 0 && state.uncovered[slot])
        out.push(`${cardName(state.pyramid[slot])}, row ${row + 1}${state.playable[slot] ? '' : ' (disabled)'}`);
    }
  return out;
}

async function mirrorCards(page) {
  const tree = await axTree(page);
  const pyramid = tree.find('group', 'Pyramid')[0];
  return pyramid ? tree.within(pyramid, 'button').map(b => b.name + (b.disabled ? ' (disabled)' : '')) : [];
}

const news = page => page.eval('document.getElementById("mirror-news").textContent');
const focusedName = page => page.eval('document.activeElement ? document.activeElement.textContent : ""');

// Tab (forward only) until the control named `name` has the focus; at most once round.
async function tabTo(game, name) {
  for (let i = 0; i < 40; i++) {
    const now = await focusedName(game.page);
    if (name instanceof RegExp ? name.test(now) : now === name) return true;
    await game.key('tab');
  }
  return false;
}

run('a11y', async ({ server, browser }) => {
  // The page's words, as a browser without script shows them too.
  const html = readFileSync(join(process.env.KAVRO_WEB_SITE, 'index.html'), 'utf8');
  check(/<html lang="en">/.test(html) && /<noscript>[^<]*<p>[^<]*JavaScript[^<]*<\/p>\s*<\/noscript>/.test(html),
    'the page states its language and says in a <noscript> what it needs');

  const deal = clearableDeal();
  const epoch = deal.seconds;
  const work = folder();
  try {
    // The runner's line of play: a click at the stock or at the card for each move, and its
    // state and picture after each. The page plays the same moves by keyboard alone.
    const first = JSON.parse(execFileSync(HEADLESS, ['--epoch', String(epoch)], { input: 'state\n', cwd: work })
      .toString().split('\n').find(l => l.startsWith('{')));
    const views = first.views;
    const playIndex = deal.moves.findIndex(m => m.move === 'play');
    const steps = ['state deal', 'shot deal'];
    const moves = [];
    deal.moves.forEach((m, i) => {
      moves.push(m);
      if (i === playIndex) moves.push({ move: 'undo' }, m); // an undo, and the play again
    });
    moves.forEach((m, i) => {
      if (m.move === 'draw') steps.push(`click ${centre(views.stock)}`);
      else if (m.move === 'play') steps.push(`click ${centre(views.slots[m.row * (m.row + 1) / 2 + m.column])}`);
      else steps.push('key ctrl+z');
      steps.push(`state ${i}`, `shot ${i}`);
    });
    steps.push(`type ${NAME}`, 'key enter', 'state low-scores', 'shot low-scores', 'key enter', 'state after');
    const expected = runner(steps, work, epoch);

    const game = await Game.open(browser, server.url, `?epoch=${epoch}&scale=1`);
    const page = game.page;
    await page.waitFor('window.kavroMirror && document.getElementById("mirror")'); // fetched after the first frame
    await page.send('Accessibility.enable');
    await page.send('Page.bringToFront');
    // Every time the page is told of a change, and every sentence said.
    await page.eval(`(() => {
      window.told = 0;
      const update = window.kavroMirror.update;
      window.kavroMirror.update = json => { window.told++; update(json); };
      window.said = [];
      new MutationObserver(() => window.said.push(document.getElementById('mirror-news').textContent))
        .observe(document.getElementById('mirror-news'), { childList: true, characterData: true, subtree: true });
    })()`);

    // After the deal: the page's words, the region, the stock and the uncovered cards.
    let tree = await axTree(page);
    const region = tree.find('region', 'Kavro table')[0];
    check(!!region, 'a region "Kavro table" holds the mirror');
    check(tree.find('heading', 'Kavro').length === 1, 'the page has the heading "Kavro"');
    check(tree.find('image', /^The Kavro window as drawn: score 28, 24 cards in the stock$/).length === 1,
      `the main canvas is an image with a short description (${tree.find('image').map(n => n.name)})`);
    check(await page.eval('document.title') === 'Kavro \u2014 score 28', 'the title tells the score');
    check(region && tree.within(region, 'button').some(b => b.name === 'Turn a stock card, 24 left'),
      'the stock is the button "Turn a stock card, 24 left"');
    check(region && /Score 28/.test(tree.text(region)) && /The waste is empty/.test(tree.text(region)),
      'the score and the empty waste are told as text');
    let want = expectedCards(expected.states.deal);
    let have = await mirrorCards(page);
    check(JSON.stringify(have) === JSON.stringify(want), `after the deal the card buttons are the runner's uncovered cards (${have.join('; ')})`);
    // Tab order: the stock, then the bottom row left to right, then the buttons.
    const order = [];
    for (let i = 0; i < 10; i++) {
      await game.key('tab');
      order.push(await focusedName(page));
    }
    const bottom = want.filter(n => /row 7/.test(n)).map(n => n.replace(' (disabled)', ''));
    check(JSON.stringify(order) === JSON.stringify(['Turn a stock card, 24 left', ...bottom, 'New Deal', 'Redeal']),
      `Tab goes from the stock through the cards from the bottom row to the buttons (${order.join('; ')})`);
    await game.key('shift+tab');
    check(await focusedName(page) === 'New Deal', 'Shift+Tab goes back');

    // Nothing is told or said while nothing changes: Tab, a pointer moving over the table.
    const quiet = await page.eval('[window.told, window.said.length]');
    const box = await page.eval(`(() => { const r = document.querySelector('canvas[data-active]').getBoundingClientRect();
      return [r.left + 100, r.top + 300]; })()`);
    for (let i = 0; i < 5; i++)
      await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: box[0] + i * 7, y: box[1] });
    await page.idle();
    // A card that cannot be played, pressed: as a click there, it changes nothing.
    const stuck = want.find(n => n.endsWith(' (disabled)'));
    if (stuck) {
      await tabTo(game, stuck.replace(' (disabled)', ''));
      await game.key('enter');
    }
    check(JSON.stringify(await page.eval('[window.told, window.said.length]')) === JSON.stringify(quiet),
      `Tab, the pointer moving over the table and Enter on a card that cannot be played (${stuck}) tell the page nothing and say nothing`);

    // The line of play with Tab and Enter alone, each picture the runner's.
    let clean = true, prev = expected.states.deal;
    for (let i = 0; i < moves.length; i++) {
      const m = moves[i];
      const after = expected.states[i];
      if (m.move === 'undo') {
        await game.key('ctrl+z'); // the game's own accelerator, the focus on the mirror
      } else {
        const target = m.move === 'draw' ? /^Turn a stock card/ : `${cardName(m.card)}, row ${m.row + 1}`;
        if (!await tabTo(game, target)) {
          check(false, `move ${i}: Tab reaches ${target}`);
          clean = false;
          break;
        }
        await game.key('enter');
        // The control pressed stays focused, or, gone, gives the focus to the one in its place.
        if (!after.ended && !await page.eval('document.getElementById("mirror").contains(document.activeElement)')) {
          check(false, `move ${i}: the focus stays on the table (it is on ${await page.eval('document.activeElement.tagName')})`);
          clean = false;
        }
      }
      const d = difference(await game.picture(), expected.shots[i]);
      if (d) {
        check(false, `move ${i} (${m.move} ${m.card ?? ''}): the canvas is the runner's picture (${d})`);
        clean = false;
        break;
      }
      const said = await news(page);
      have = await mirrorCards(page);
      want = after.ended ? [] : expectedCards(after);
      if (!after.ended && JSON.stringify(have) !== JSON.stringify(want)) {
        check(false, `move ${i}: the card buttons are the runner's (${have.join('; ')} against ${want.join('; ')})`);
        clean = false;
      }
      const left = after.stockCount;
      const playable = after.playable.reduce((a, b) => a + b, 0);
      const canPlay = playable === 0 ? 'Nothing to play.' : playable === 1 ? 'One card to play.' : `${playable} cards to play.`;
      if (i === 0) {
        check(m.move === 'draw' && said === `Turned the ${cardName(after.waste)}, ${left} left in the stock. ${canPlay}`,
          `a draw is said: "${said}"`);
        tree = await axTree(page);
        check(tree.find('button', `Turn a stock card, ${left} left`).length === 1 &&
          tree.find('StaticText', `Waste card: ${cardName(after.waste)}`).length === 1,
          'after the draw the stock button counts one less and the waste card is named');
      }
      if (i === playIndex) {
        const before = new Set(prev.pyramid.filter((id, s) => id >= 0 && prev.uncovered[s]));
        const opened = after.pyramid.filter((id, s) => id >= 0 && after.uncovered[s] && !before.has(id)).map(cardName);
        const uncovered = opened.length ? ` Uncovered the ${opened.join(' and the ')}.` : '';
        check(said === `Played the ${cardName(m.card)}.${uncovered} Score 27. ${canPlay}`, `a play is said: "${said}"`);
      }
      if (m.move === 'undo') {
        const slot = prev.pyramid.findIndex((id, s) => id < 0 && after.pyramid[s] >= 0);
        check(said.startsWith(`Undone: the ${cardName(after.pyramid[slot])} is back in row ${slotRow(slot) + 1}.`) &&
          said.includes(`Score ${after.pyramidCount}.`), `an undo is said: "${said}"`);
      }
      prev = after;
    }
    check(clean, `the whole line of ${moves.length} moves played by keyboard alone shows the runner's pictures`);

    // The end: the score said, the title, and the name prompt as an ARIA dialog.
    const end = expected.states[moves.length - 1];
    const said = await news(page);
    check(said.includes(`The pyramid is cleared: score ${end.pyramidCount}.`) && said.includes('Low Score!!!') &&
      said.includes('Enter your name:'), `the end and the low-score prompt are said: "${said}"`);
    check(await page.eval('document.title') === `Kavro \u2014 score ${end.pyramidCount}, game over`,
      `the title tells the game is over (${await page.eval('document.title')})`);
    tree = await axTree(page);
    let dialog = tree.find('dialog', 'Low Score!!!')[0];
    check(dialog && dialog.modal && /Your Score is on of the ten best!/.test(tree.text(dialog)) &&
      /Enter your name:/.test(tree.text(dialog)) && tree.within(dialog, 'button').map(b => b.name).join() === 'OK',
      `the name prompt is a modal dialog with its texts and OK (${dialog ? tree.text(dialog) : 'none'})`);
    check(tree.find('region', 'Kavro table').length === 0 || tree.find('button', /^Turn a stock card/).length === 0,
      'the table behind the dialog is out of reach');

    // The name typed: the dialog's field is the page's own text input, named by the prompt's
    // words, telling what the field holds, with the browser's focus.
    await game.type(NAME);
    tree = await axTree(page);
    dialog = tree.find('dialog', 'Low Score!!!')[0];
    const field = dialog ? tree.within(dialog, 'textbox')[0] : null;
    check(field && field.name === 'Enter your name:' && field.raw.description?.value === NAME && field.focused,
      `the name prompt's field is a focused textbox "Enter your name:" holding the name (${field ? field.name + ' / ' + field.raw.description?.value + (field.focused ? ' / focused' : '') : 'none'})`);
    // Enter: Low Scores, with the focus on its OK, as the game has it.
    await game.key('enter');
    const d = difference(await game.picture(), expected.shots['low-scores']);
    check(!d, `Low Scores shows the runner's picture${d ? ' (' + d + ')' : ''}`);
    tree = await axTree(page);
    dialog = tree.find('dialog', 'Low Scores')[0];
    const buttons = dialog ? tree.within(dialog, 'button') : [];
    check(dialog && buttons.map(b => b.name).join() === 'Clear Low Scores,OK' && buttons[1].focused,
      `Low Scores is a dialog with its buttons, OK focused (${buttons.map(b => b.name + (b.focused ? ' (focused)' : ''))})`);
    // Its columns read as a table: the headings, then the entry's name, date and score in one row.
    const headers = dialog ? tree.within(dialog, 'columnheader').map(h => h.name) : [];
    const rows = dialog ? tree.within(dialog, 'row').map(r => tree.within(r, 'cell').map(c => c.name)) : [];
    const entry = rows.filter(r => r.length)[0] || [];
    check(headers.join() === 'Name,Date,Score' && entry[0] === NAME && /^\d+\/\d+\/\d{4}$/.test(entry[1]) &&
      entry[2] === String(end.pyramidCount), `Low Scores reads as a table (${headers} / ${entry})`);
    await game.key('enter');
    check(await page.eval('document.getElementById("mirror").contains(document.activeElement)'),
      `back at the table the focus is on the mirror again (${await focusedName(page)})`);
    const files = await game.files();
    for (const name of ['KavroSco.dat', 'KavroPrf.dat']) {
      const bytes = readFileSync(join(work, name));
      check(files[name] && Buffer.compare(files[name], bytes) === 0, `${name}: the stored bytes are the runner's`);
    }
    check(page.errors.length === 0, `the page reported no errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
  } finally {
    removeFolder(work);
  }

  // The menus' commands, the game's own keys with the focus on the mirror, the outline.
  const other = folder();
  try {
    // New Deal, a draw and Redeal are the mirror's buttons on the page, clicks here.
    const expected = runner(['key alt+h', 'key up', 'key enter', 'shot about', 'key enter', 'key ctrl+s', 'shot playable-off',
      'click 335 15', 'click 164 248', 'click 164 248', 'click 335 40', 'click 164 248', 'key ctrl+z', 'click 164 248',
      'click 164 248', 'key ctrl+z', 'key alt+o', 'shot option-menu'], other, EPOCH);
    const game = await Game.open(browser, server.url, `?epoch=${EPOCH}&scale=2`);
    const page = game.page;
    await page.waitFor('window.kavroMirror && document.getElementById("mirror")');
    await page.send('Accessibility.enable');
    await page.send('Page.bringToFront');
    let tree = await axTree(page);
    const undo = tree.find('button', 'Undo')[0];
    check(undo && undo.disabled, 'Undo, grey in the menu, is a disabled button');
    check(await tabTo(game, 'About Kavro...'), 'Tab reaches the Help menu\'s About Kavro...');
    await game.key('enter');
    let d = difference(await game.picture(), expected.shots.about);
    check(!d, `the mirror's About Kavro... opens the runner's About box${d ? ' (' + d + ')' : ''}`);
    tree = await axTree(page);
    const about = tree.find('dialog', 'About Kavro')[0];
    const aboutButtons = about ? tree.within(about, 'button') : [];
    check(about && aboutButtons.map(b => b.name).join() === 'OK,Help' && aboutButtons[0].focused,
      `About Kavro is a dialog with OK (focused) and Help (${aboutButtons.map(b => b.name)})`);
    await game.key('enter');
    check(await focusedName(page) === 'About Kavro...', 'the dialog closed, the focus is back where it was');

    // The game's accelerator with the focus on a card: the table changes, the focus stays.
    await tabTo(game, /, row 7$/);
    const focusedCard = await focusedName(page);
    await game.key('ctrl+s');
    await game.key('ctrl+s');
    check(await focusedName(page) === focusedCard, `Ctrl+S twice leaves the focus on ${focusedCard} (${await focusedName(page)})`);
    check(await tabTo(game, 'Show Playable Cards'), 'Tab reaches Show Playable Cards');
    tree = await axTree(page);
    check(tree.find('button', 'Show Playable Cards')[0]?.pressed === 'true', 'Show Playable Cards is a pressed toggle');
    await game.key('space');
    d = difference(await game.picture(), expected.shots['playable-off']);
    check(!d, `Space on it does what Ctrl+S does${d ? ' (' + d + ')' : ''}`);
    tree = await axTree(page);
    check(tree.find('button', 'Show Playable Cards')[0]?.pressed === 'false' && await news(page) === 'Show Playable Cards off.',
      `the toggle is released and the change is said (${await news(page)})`);

    // The push buttons: a new deal, and the same deal again.
    await tabTo(game, 'New Deal');
    await game.key('enter');
    check(/^A new deal\. Score 28, 24 cards in the stock\./.test(await news(page)), `New Deal is said: "${await news(page)}"`);
    await tabTo(game, 'Turn a stock card, 24 left');
    await game.key('enter');
    await game.key('enter');
    await tabTo(game, 'Redeal');
    await game.key('enter');
    check(/^The same deal again\. Score 28, 24 cards in the stock\./.test(await news(page)), `Redeal is said: "${await news(page)}"`);
    // Draws taken back. The first one's leaves the deal as dealt, as Redeal would after it:
    // the table is the same either way, and so is what is said.
    const card = '[A-Z][a-z]+ of [A-Z][a-z]+';
    await tabTo(game, 'Turn a stock card, 24 left');
    await game.key('enter');
    await game.key('ctrl+z');
    check(new RegExp(`^Back to the deal as dealt: the ${card} is back on the stock, 24 cards\\.`).test(await news(page)),
      `the first draw undone is said: "${await news(page)}"`);
    await game.key('enter');
    await game.key('enter');
    await game.key('ctrl+z');
    check(new RegExp(`^Undone: the ${card} is back on the stock, 23 cards\\. Waste card: ${card}\\.`).test(await news(page)),
      `a draw undone is said: "${await news(page)}"`);

    // The outline lies over the focused card on the canvas, at scale 2, and is not in the picture.
    await tabTo(game, /^Turn a stock card/);
    await game.key('tab');
    const outline = () => page.eval(`(() => {
      const r = document.getElementById('mirror-focus').getBoundingClientRect();
      const c = document.querySelector('canvas[data-active]');
      const b = c.getBoundingClientRect();
      const [left, top] = c.dataset.client.split(',').map(Number);
      const unit = b.width / (c.width / +document.documentElement.dataset.scale);
      return [[r.left, r.top, r.right, r.bottom], [b.left + (left + 10) * unit, b.top + (top + 130) * unit,
        b.left + (left + 59) * unit, b.top + (top + 197) * unit],
        getComputedStyle(document.getElementById('mirror-focus')).display !== 'none'];
    })()`);
    const around = ([ring, card, shown]) => shown && ring[0] < card[0] && ring[1] < card[1] && ring[2] > card[2] &&
      ring[3] > card[3] && card[0] - ring[0] <= 4 && ring[2] - card[2] <= 4;
    let o = await outline();
    check(around(o), `the outline is drawn around the focused bottom-left card (${o[0]} around ${o[1]})`);
    // The page grows: the window is centred anew, and the outline goes with it.
    const placed = await page.eval(`document.querySelector('canvas[data-active]').style.left`);
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1100, height: 900, deviceScaleFactor: 1, mobile: false });
    await page.waitFor(`document.querySelector('canvas[data-active]').style.left !== ${JSON.stringify(placed)}`);
    await page.idle();
    const before = o[1];
    o = await outline();
    check(o[1][0] !== before[0] && around(o), `after the page grew, the outline is still around the card (${o[0]} around ${o[1]})`);

    // Alt+O with the focus on a card: the game's menu opens, and the keys are the game's.
    await game.key('alt+o');
    d = difference(await game.picture(), expected.shots['option-menu']);
    check(!d, `Alt+O opens the game's Option menu with the focus on the mirror${d ? ' (' + d + ')' : ''}`);
    check(await page.eval('getComputedStyle(document.getElementById("mirror-focus")).display') === 'none',
      'the outline gives way to the menu');
    tree = await axTree(page);
    const images = tree.find('image').map(n => n.name);
    check(images.filter(n => /^The Kavro window as drawn/.test(n)).length === 1 && images.includes('A menu as drawn'),
      `the open menu's canvas is an image of its own, the window's keeps its name (${images.join('; ')})`);
    await game.key('escape');
    await game.key('escape');
    // A click on the window is the mouse's: the outline goes.
    await game.key('tab');
    await game.click(5, 100);
    check(await page.eval('getComputedStyle(document.getElementById("mirror-focus")).display') === 'none',
      'a click on the window takes the outline away');
    // A screen reader's click on a control, the focus elsewhere: the dialog it opens takes the focus.
    await page.eval(`[...document.querySelectorAll('#mirror button')].find(b => b.textContent === 'About Kavro...').click()`);
    await page.idle();
    tree = await axTree(page);
    const opened = tree.find('dialog', 'About Kavro')[0];
    check(opened && tree.within(opened, 'button').some(b => b.name === 'OK' && b.focused),
      'About Kavro opened by a click on its command takes the focus to its OK');
    await game.key('enter');

    // Minimized (the caption's minimize button, left of the greyed maximize one), the window
    // takes no input: nor does its mirror, until it is restored.
    const at = await page.eval(`(() => { const c = document.querySelector('canvas[data-active]');
      const r = c.getBoundingClientRect(), unit = r.width / c.width * (+document.documentElement.dataset.scale);
      return [r.left + 350 * unit, r.top + 11 * unit]; })()`);
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
      await page.send('Input.dispatchMouseEvent', { type, x: at[0], y: at[1], button: 'left', clickCount: 1 });
    await page.idle();
    tree = await axTree(page);
    check(tree.find('button', /^Turn a stock card/).length === 0, 'a minimized window leaves its mirror out of reach');
    await page.eval(`document.querySelector('button.restore').click()`);
    await page.idle();
    tree = await axTree(page);
    check(tree.find('button', /^Turn a stock card/).length === 1, 'restored, the mirror is back');
    check(page.errors.length === 0, `the page reported no errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
  } finally {
    removeFolder(other);
  }
});
