// The page's menu: the desktop's commands (from the core's command list) in a context menu on
// the picture and behind a button, their keys, the help, the exports as downloads, scenario
// files from a picker or dropped on the page, and printing. Every text and every byte written
// comes from the core (menu.cpp); this script only wires the browser to it.
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;
  const $ = shell.$;

  let commands = [];   // the core's command list
  let notes = [];
  let listTexts = {};  // title and purpose of the help
  let t = {};          // the page's own texts of the menu
  const clientWidth = shell.clientWidth, clientHeight = shell.clientHeight;

  const str = (name) => Module.ccall(name, 'string', [], []);

  // ------------------------------------------------------------------ elements

  const element = (tag, props, parent) => {
    const e = Object.assign(document.createElement(tag), props || {});
    if (parent) parent.appendChild(e);
    return e;
  };

  // In the picture's top right corner, which no drawing reaches (the panels end further left);
  // first in the page's tab order, as it is first in its reading order.
  const button = element('button', { id: 'menu_button', type: 'button' });
  $('client').insertBefore(button, $('rg_x'));
  button.setAttribute('aria-haspopup', 'menu');
  button.setAttribute('aria-controls', 'menu');
  button.setAttribute('aria-expanded', 'false');
  // In a landmark of its own, as every content of the page is in one.
  const menuPlace = element('nav', { id: 'menu_place' }, document.body);
  // In the tab order while it is open (Tab itself closes it), so that a menu taller than a
  // phone's screen, which scrolls, can be reached from the keyboard.
  const menu = element('div', { id: 'menu', hidden: true, tabIndex: 0 }, menuPlace);
  menu.setAttribute('role', 'menu');
  const picker = element('input', { id: 'scenario_file', type: 'file', hidden: true }, document.body);
  // The printed picture: a canvas drawn at once, so that the browser's own printing, which
  // waits for nothing, gets it too.
  const printPicture = element('canvas', { id: 'print_picture', width: clientWidth * 3, height: clientHeight * 3 });
  printPicture.setAttribute('aria-hidden', 'true');
  $('client').insertBefore(printPicture, shell.canvas.nextSibling);
  const printValues = element('table', { id: 'print_values' }, document.body);
  // A short visible note (the live region says it too): what a command did that shows nowhere.
  const notice = element('div', { id: 'notice', hidden: true }, document.body);
  notice.setAttribute('aria-hidden', 'true');
  let noticeTimer = 0;
  function notify(text) {
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { notice.hidden = true; }, 3000);
    shell.noticed.forEach((f) => f(text));
  }

  // A modal dialog of the menu: a title, a body, and one button that closes it.
  function dialog(id, className) {
    const d = element('dialog', { id, className }, document.body);
    const title = element('h1', { id: id + '_title' }, d);
    d.setAttribute('aria-labelledby', title.id);
    const body = element('div', { className: 'body' }, d);
    const form = element('form', { method: 'dialog' }, d);
    const close = element('button', { id: id + '_close', value: 'close' }, form);
    d.addEventListener('close', () => {
      const back = d.returnFocus;
      d.returnFocus = null;
      if (back && document.contains(back)) shell.quietly(() => back.focus({ preventScroll: true }));  // the page stays where it is
    });
    return { d, title, body, close };
  }
  const help = dialog('help', 'menu_dialog');
  // The help's text scrolls in its own box: reached by Tab and named by the title, and its keys
  // scroll it from the close button too.
  help.body.tabIndex = 0;
  help.body.setAttribute('role', 'region');
  help.body.setAttribute('aria-labelledby', help.title.id);
  const scrollKeys = { ArrowDown: [0, 40], ArrowUp: [0, -40], PageDown: [1, 0.9], PageUp: [1, -0.9], End: [2, 1], Home: [2, -1] };
  help.d.addEventListener('keydown', (e) => {
    const how = scrollKeys[e.key];
    if (!how || e.ctrlKey || e.altKey || e.metaKey || e.target === help.body) return;  // its own keys scroll it already
    const b = help.body;
    if (how[0] === 0) b.scrollBy(0, how[1]);
    else if (how[0] === 1) b.scrollBy(0, how[1] * b.clientHeight);
    else b.scrollTop = how[1] > 0 ? b.scrollHeight : 0;
    e.preventDefault();
  });
  const choice = dialog('choice', 'menu_dialog');
  choice.body.className = 'choices';

  const dialogOpen = () => help.d.open || choice.d.open;
  // The page belongs to something else: a box, the construction, one of the menu's dialogs.
  const busy = () => !lumira.ready || shell.boxOpen() || lumira.constructing || dialogOpen();

  function showDialog(dlg) {
    dlg.d.returnFocus = document.activeElement;
    shell.quietly(() => dlg.d.showModal());  // taking the focus from a field checks nothing
  }

  // ------------------------------------------------------------------ downloads and exports

  function download(name, blob) {
    const url = URL.createObjectURL(blob);
    const a = element('a', { href: url, download: name }, document.body);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    lumira.menu.lastDownload = { name, blob };
  }

  const colourOf = (css, fallback) => {
    const m = /rgba?\((\d+),\s*(\d+),\s*(\d+)(?:,\s*([\d.]+))?\)/.exec(css);
    if (!m || m[4] === '0') return fallback;
    return (Number(m[1]) << 16) | (Number(m[2]) << 8) | Number(m[3]);
  };

  // Hands the visible controls to the core, which draws them over the exported picture.
  function exportControls(withControls) {
    Module._lumira_export_controls_clear();
    if (withControls) lumira.layout.asWindow(measureControls);
  }

  function measureControls() {
    const client = $('client');
    const origin = client.getBoundingClientRect();
    const windowColour = colourOf(getComputedStyle(client).backgroundColor, 0xffffff);
    const add = (kind, e, text, checked, textOf = e) => {
      const r = e.getBoundingClientRect();
      if (r.width === 0 || r.height === 0) return;  // hidden
      const s = getComputedStyle(e);
      const ink = getComputedStyle(textOf).color;
      Module.ccall('lumira_export_control', null,
        ['number', 'number', 'number', 'number', 'number', 'string', 'number', 'number', 'number'],
        [kind, Math.round(r.left - origin.left), Math.round(r.top - origin.top), Math.round(r.width), Math.round(r.height),
         text, colourOf(s.backgroundColor, windowColour), colourOf(ink, 0), checked ? 1 : 0]);
    };
    add(2, $('rg_x'), '', false);
    for (const item of [0, 1]) add(3, $('rb' + item), $('item' + item).textContent, $('rb' + item).checked, $('item' + item));
    for (const e of client.querySelectorAll(':scope > button:not(#menu_button)')) add(1, e, e.textContent, false);
    for (const f of shell.fields) add(0, f, f.value, false);
  }

  // One offscreen canvas per scale, registered once as a drawing target of the core.
  const exportCanvases = new Map();
  function pictureCanvas(scale, withControls = true) {
    let c = exportCanvases.get(scale);
    if (!c) {
      const canvas = element('canvas', { width: clientWidth * scale, height: clientHeight * scale });
      const ctx = canvas.getContext('2d', { alpha: false });
      c = { canvas, ctx, target: Module.lumiraDraw.addTarget(ctx, clientWidth, clientHeight) };
      exportCanvases.set(scale, c);
    }
    c.ctx.setTransform(scale, 0, 0, scale, 0, 0);
    c.ctx.imageSmoothingEnabled = false;
    exportControls(withControls);
    Module._lumira_export_picture(c.target);
    return c.canvas;
  }

  const pngBlob = (scale, withControls = true) =>
    new Promise((resolve) => pictureCanvas(scale, withControls).toBlob(resolve, 'image/png'));

  function svgText() {
    exportControls(true);
    return str('lumira_export_svg');
  }

  async function savePicture(kind) {
    if (kind === 'svg') download(t.picture_name + '.svg', new Blob([svgText()], { type: 'image/svg+xml' }));
    else download(t.picture_name + '.png', await pngBlob(kind));
  }

  // The bytes of the text a core function returns, as it wrote them: a string made of them
  // would lose the spreadsheet CSV's byte order mark.
  function coreBytes(name, args) {
    const at = Module.ccall(name, 'number', ['number'], args);
    let end = at;
    while (HEAPU8[end]) end++;
    return HEAPU8.slice(at, end);
  }

  // kind: 'csv' for a spreadsheet of the language shown, 'csv-machine' exactly, or 'json'.
  function saveValues(kind) {
    if (kind === 'json') {
      const text = str('lumira_values_json');
      if (text) download(t.values_name + '.json', new Blob([text], { type: 'application/json' }));
      return;
    }
    const bytes = coreBytes('lumira_values_csv', [kind === 'csv-machine' ? 1 : 0]);
    if (bytes.length) download(t.values_name + '.csv', new Blob([bytes], { type: 'text/csv' }));
  }

  function saveScenario() {
    const text = str('lumira_scenario_text');
    if (text) download(t.scenario_name, new Blob([text], { type: 'application/json' }));
  }

  function copyFailed() {
    Module.lumiraDom.box(1, t.error_title, t.copy_failed);
  }

  // The clipboard API where the page may use it; otherwise a selected text area and the
  // browser's copy command (pages opened from disk).
  async function copyText(text) {
    try {
      if (navigator.clipboard && window.isSecureContext) {
        await navigator.clipboard.writeText(text);
        return true;
      }
    } catch (e) { /* refused: try the old way */ }
    const back = document.activeElement;
    const area = element('textarea', { value: text }, document.body);
    area.style.cssText = 'position: fixed; left: 0; top: 0; opacity: 0;';
    let ok = false;
    shell.quietly(() => {
      area.focus();
      area.select();
      try { ok = document.execCommand('copy'); } catch (e) { ok = false; }
      area.remove();
      if (back && back !== document.body) back.focus({ preventScroll: true });
    });
    return ok;
  }

  async function copyValues() {
    const text = str('lumira_values_text');
    if (text && !(await copyText(text))) copyFailed();
  }

  async function copyPicture() {
    try {
      const blob = await pngBlob(Math.max(1, Math.min(4, Math.round(window.devicePixelRatio || 1))));
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': blob })]);
    } catch (e) {
      copyFailed();
    }
  }
  const canCopyPicture = () => !!(navigator.clipboard && navigator.clipboard.write && window.ClipboardItem && window.isSecureContext);

  // ------------------------------------------------------------------ scenario files

  // Reads at most the size limit and one byte more: a larger file is refused by the reader
  // without being read whole.
  async function openFile(file) {
    const bytes = new Uint8Array(await file.slice(0, t.scenario_size_limit + 1).arrayBuffer());
    if (busy()) return false;
    return historyStep(() => {
      const at = Module._lumira_buffer(bytes.length);
      HEAPU8.set(bytes, at);
      return Module.ccall('lumira_open_scenario', 'number', ['string', 'number', 'number'], [file.name, at, bytes.length]) === 1;
    });
  }

  picker.addEventListener('change', () => {
    const file = picker.files[0];
    picker.value = '';
    if (file) openFile(file);
  });

  // A file dropped anywhere on the page is opened as by "Öffnen …": a scenario applies, any
  // other file gets its refusal; none of them makes the browser leave the page.
  window.addEventListener('dragover', (e) => {
    if (!e.dataTransfer || !Array.from(e.dataTransfer.types).includes('Files')) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = busy() ? 'none' : 'copy';
  });
  window.addEventListener('drop', (e) => {
    if (!e.dataTransfer || !Array.from(e.dataTransfer.types).includes('Files')) return;
    e.preventDefault();
    const files = e.dataTransfer.files;
    if (busy() || files.length !== 1) return;
    openFile(files[0]);
  });

  // ------------------------------------------------------------------ printing

  // The values text (its columns parted by tabs, as for a spreadsheet) as a table in the page's
  // font: a line of one text a heading across the columns, an empty line a gap, numbers and the
  // column headings above them right-aligned so that their digits stand under each other, a
  // text beside a label (the drive) across the value's and the unit's columns.
  function printValuesTable(text) {
    printValues.textContent = '';
    const isNumber = (s) => /^[-+]?\d/.test(s);
    const rows = text.replace(/\n$/, '').split('\n').map((line) => line.split('\t').map((c) => c.trim()));
    rows.forEach((cells, r) => {
      const row = element('tr', {}, printValues);
      if (cells.length === 1) {
        const c = element(cells[0] ? 'th' : 'td', { textContent: cells[0], colSpan: 3 }, row);
        if (!cells[0]) c.className = 'gap';
        return;
      }
      const next = rows[r + 1] || [];
      const heading = cells.length > 2 && cells.slice(1).every((c) => !isNumber(c)) && next.length > 1 && isNumber(next[1]);
      cells.forEach((cell, i) => {
        const c = element('td', { textContent: cell }, row);
        if (i > 0 && (isNumber(cell) || heading)) c.className = 'number';
        if (cells.length === 2 && i === 1 && !isNumber(cell)) c.colSpan = 2;
      });
    });
  }

  // The values as text beside the picture in the desktop's paper scheme: white, dark curves,
  // the fields' values as texts.
  let printTarget = -1;
  function preparePrint() {
    printValuesTable(str('lumira_values_text'));
    const ctx = printPicture.getContext('2d', { alpha: false });
    if (printTarget < 0) printTarget = Module.lumiraDraw.addTarget(ctx, clientWidth, clientHeight);
    ctx.setTransform(3, 0, 0, 3, 0, 0);
    ctx.imageSmoothingEnabled = false;
    exportControls(true);
    Module._lumira_export_paper(printTarget);
    return Promise.resolve();
  }
  // The browser's own printing (its menu) gets the values and the picture too.
  window.addEventListener('beforeprint', () => { preparePrint(); });

  async function print() {
    await preparePrint();
    window.print();
  }

  // ------------------------------------------------------------------ help and choices

  function showHelp() {
    help.title.textContent = listTexts.title;
    help.body.textContent = '';
    element('p', { textContent: listTexts.purpose }, help.body);
    const table = element('table', { id: 'help_commands' }, help.body);
    const row = (what, keys, text) => {
      const tr = element('tr', {}, table);
      for (const s of [what, keys, text]) element('td', { textContent: s }, tr);
    };
    for (const c of commands) {
      let keys = c.key;
      if (!c.browser && c.page_key_text !== c.key) keys += ' (' + t.help_page_key + c.page_key_text + ')';
      if (offered(c) || c.browser) row(c.text, keys, c.help);
    }
    row('', t.help_menu_keys, t.help_menu);
    for (const n of notes) row('', n.keys, n.text);
    help.close.textContent = t.close;
    showDialog(help);
    help.close.focus();
  }

  // A dialog with one button for each choice; the chosen one runs after it closes. The one at
  // `marked`, when given, is the current one: marked, and focused first.
  function choose(title, options, marked) {
    choice.title.textContent = title;
    choice.body.textContent = '';
    options.forEach(([text, run], i) => {
      const b = element('button', { type: 'button', textContent: text, id: 'choice_' + i }, choice.body);
      if (i === marked) b.setAttribute('aria-current', 'true');
      b.addEventListener('click', () => {
        choice.d.close();
        run();
      });
    });
    choice.close.textContent = t.cancel;
    showDialog(choice);
    (choice.body.children[marked] || choice.body.firstChild).focus();
  }

  // ------------------------------------------------------------------ the commands

  const explore = () => lumira.explore || null;
  const exampleIndex = (id) => Number(id.slice('example.'.length));

  // What each command does on the page; a command without an entry, or whose entry is not
  // available now, is not offered (the zoom and full screen are the browser's own).
  const actions = {
    copy_picture: { run: copyPicture, available: canCopyPicture },
    copy_values: { run: copyValues },
    save_picture: {
      run: () => choose(t.save_picture_title, [
        ...t.png.map((text, i) => [text, () => savePicture(i + 1)]), [t.svg, () => savePicture('svg')]]),
    },
    save_values: { run: () => choose(t.save_values_title, [[t.csv, () => saveValues('csv')], [t.json, () => saveValues('json')],
                                                  [t.csv_machine, () => saveValues('csv-machine')]]) },
    print: { run: print },
    spectrum: { run: () => explore().openSpectrum(), available: () => !!(explore() && explore().openSpectrum) },
    overlay: { run: () => explore().startOverlay(), available: () => !!(explore() && explore().startOverlay) },
    shape: { run: () => explore().toggleShaping(), available: () => !!(explore() && explore().toggleShaping) },
    open: { run: () => picker.click() },
    save: { run: saveScenario },
    help: { run: showHelp },
  };
  function action(c) {
    if (c.id.startsWith('example.'))
      return { run: () => explore().chooseExample(exampleIndex(c.id)), available: () => !!(explore() && explore().chooseExample) };
    return c.browser ? null : actions[c.id] || null;
  }
  // Commands another script takes away for good (an id, or the part before its dot: "example"),
  // as the platform mode does with those that would replace the learner's variant.
  const withheld = [];
  const offered = (c) => {
    if (withheld.includes(c.id) || withheld.includes(c.id.split('.')[0])) return false;
    const a = action(c);
    return !!a && (!a.available || a.available());
  };

  // A command that replaces the values or turns the teaching mode on is a step of the
  // browser's history: Back returns to the address before it (link.js).
  const historyStep = (f) => (lumira.link ? lumira.link.step(f) : f());
  const isStep = (id) => id.startsWith('example.') || id === 'teaching';

  function run(id) {
    const c = commands.find((x) => x.id === id);
    if (!c || busy() || !offered(c)) return false;
    if (isStep(id)) historyStep(() => action(c).run());
    else action(c).run();
    return true;
  }

  // ------------------------------------------------------------------ the menu

  let menuBack = null;  // the element that had the focus before the menu
  const items = () => Array.from(menu.querySelectorAll('[role=menuitem]'));

  function fillMenu() {
    menu.textContent = '';
    let any = false, pendingSeparator = false;
    for (const c of commands) {
      if (c.separator) pendingSeparator = true;
      if (!offered(c)) continue;
      if (pendingSeparator && any) element('div', {}, menu).setAttribute('role', 'separator');
      pendingSeparator = false;
      any = true;
      const item = element('div', { tabIndex: -1 }, menu);
      item.setAttribute('role', 'menuitem');
      item.dataset.command = c.id;
      element('span', { textContent: c.text }, item);
      const key = c.page_key_text || '';
      if (key) element('span', { className: 'key', textContent: key }, item);
      item.addEventListener('click', () => activate(item));
    }
  }

  function openMenu(x, y, focusFirst) {
    if (busy()) return;
    fillMenu();
    menuBack = document.activeElement;
    menu.hidden = false;
    // Inside the window: to the left of or above the point when there is no room.
    const w = menu.offsetWidth, h = menu.offsetHeight;
    menu.style.left = Math.max(0, Math.min(x, window.innerWidth - w)) + 'px';
    menu.style.top = Math.max(0, Math.min(y, window.innerHeight - h)) + 'px';
    button.setAttribute('aria-expanded', 'true');
    const list = items();
    // From the keyboard the first item; from the mouse the menu itself, so that the first
    // arrow key goes to the first or the last item.
    shell.quietly(() => (focusFirst ? list[0] : menu).focus());
  }

  function closeMenu(restoreFocus) {
    if (menu.hidden) return;
    menu.hidden = true;
    button.setAttribute('aria-expanded', 'false');
    if (restoreFocus && menuBack && document.contains(menuBack)) shell.quietly(() => menuBack.focus({ preventScroll: true }));
    menuBack = null;
  }

  function activate(item) {
    const id = item.dataset.command;
    closeMenu(true);
    run(id);
  }

  menu.addEventListener('keydown', (e) => {
    const list = items();
    const at = list.indexOf(document.activeElement);
    const go = (i) => list[(i + list.length) % list.length].focus();
    switch (e.key) {
    case 'ArrowDown': go(at + 1); break;
    case 'ArrowUp': go(at < 0 ? -1 : at - 1); break;
    case 'Home': go(0); break;
    case 'End': go(-1); break;
    case 'Enter':
    case ' ':
      if (at >= 0) activate(list[at]);
      break;
    case 'Escape': closeMenu(true); break;
    case 'Tab': closeMenu(true); break;
    default: return;
    }
    e.preventDefault();
    e.stopPropagation();
  });
  menu.addEventListener('focusout', (e) => {
    if (!menu.hidden && !menu.contains(e.relatedTarget) && e.relatedTarget !== null) closeMenu(false);
  });
  document.addEventListener('mousedown', (e) => {
    if (!menu.hidden && !menu.contains(e.target) && e.target !== button) closeMenu(false);
  }, true);
  // The browser's own context menu stays shut while ours is up (the menu key opens ours).
  const surfaces = [];
  // A finger that opened the menu by a long press and is still down: lifting it is no choice
  // of the item that appeared under it, so its click (and one coming just after) is dropped.
  let holding = null;
  let dropClicksUntil = 0;
  let finger = null;  // the finger down on a surface now
  const lifted = (e) => {
    if (e.pointerId === finger) finger = null;
    if (holding === null || e.pointerId !== holding) return;
    holding = null;
    dropClicksUntil = performance.now() + 500;
  };
  window.addEventListener('pointerup', lifted, true);
  window.addEventListener('pointercancel', lifted, true);
  window.addEventListener('click', (e) => {
    if (holding === null && performance.now() >= dropClicksUntil) return;
    e.preventDefault();
    e.stopImmediatePropagation();
  }, true);
  document.addEventListener('contextmenu', (e) => {
    if (!menu.hidden && !surfaces.includes(e.target)) e.preventDefault();
  });
  // The menu opens on the picture by the right button, or by a finger held still for a while
  // (where the browser does not turn that into a context menu itself).
  function opensMenu(surface) {
    surfaces.push(surface);
    surface.addEventListener('contextmenu', (e) => {
      e.preventDefault();
      if (!menu.hidden) return;
      openMenu(e.clientX, e.clientY, false);
      if (finger !== null && !menu.hidden) holding = finger;  // the browser's own long press
    });
    let press = null;
    const release = () => {
      if (press) clearTimeout(press.timer);
      press = null;
    };
    surface.addEventListener('pointerdown', (e) => {
      if (e.pointerType === 'mouse' || press) return;
      finger = e.pointerId;
      const x = e.clientX, y = e.clientY, id = e.pointerId;
      press = { id, x, y, timer: setTimeout(() => {
        press = null;
        if (!menu.hidden || dialogOpen() || shell.boxOpen() || lumira.constructing) return;
        openMenu(x, y, false);
        if (!menu.hidden) holding = id;
      }, 600) };
    });
    surface.addEventListener('pointermove', (e) => {
      if (press && e.pointerId === press.id && Math.hypot(e.clientX - press.x, e.clientY - press.y) > 10) release();
    });
    for (const end of ['pointerup', 'pointercancel'])
      surface.addEventListener(end, (e) => { if (press && e.pointerId === press.id) release(); });
  }
  opensMenu(shell.canvas);
  shell.surfaces.push(opensMenu);
  // A press on the button leaves the focus where it is: leaving a field would check it, and a
  // field that faults would raise its box again instead of the menu. The menu gives the focus
  // back to it when it closes.
  button.addEventListener('mousedown', (e) => e.preventDefault());
  button.addEventListener('click', () => {
    if (!menu.hidden) {
      closeMenu(true);
      return;
    }
    const r = button.getBoundingClientRect();
    openMenu(r.left, r.bottom + 2, true);
  });

  // ------------------------------------------------------------------ keys

  function matches(k, e) {
    if (!k.name || e.ctrlKey !== k.ctrl || e.shiftKey !== k.shift || e.altKey !== k.alt || e.metaKey) return false;
    if (/^[A-Z]$/.test(k.name)) return e.code === 'Key' + k.name;
    if (/^[0-9]$/.test(k.name)) return e.code === 'Digit' + k.name;
    return e.key === k.name;
  }
  // The page's commands on their keys; the explore commands' keys are the explore script's.
  const keyed = (c) => !c.browser && !c.id.startsWith('example.') && c.id !== 'spectrum' && c.id !== 'overlay';
  const commandOfKey = (e) => commands.find((c) => keyed(c) && matches(c.page_key, e));

  shell.keyHandlers.push((e) => {
    if (e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey && !e.ctrlKey && !e.altKey)) {
      if (!menu.hidden || dialogOpen()) return false;
      const r = button.getBoundingClientRect();
      openMenu(r.right - menu.offsetWidth, r.bottom + 2, true);
      return true;
    }
    const c = commandOfKey(e);
    if (!c || !menu.hidden || dialogOpen()) return false;
    run(c.id);
    return true;
  });
  // While a box, a dialog or the menu is up the keys do nothing, not even the browser's own
  // command on the same key (saving or printing the page).
  window.addEventListener('keydown', (e) => {
    if (lumira.ready && (shell.boxOpen() || dialogOpen() || !menu.hidden) && commandOfKey(e)) e.preventDefault();
  }, true);

  // ------------------------------------------------------------------ start

  function start() {
    const list = JSON.parse(str('lumira_command_list'));
    commands = list.commands;
    notes = list.notes;
    listTexts = { title: list.title, purpose: list.purpose };
    t = JSON.parse(str('lumira_menu_texts'));
    button.textContent = t.menu;
    button.setAttribute('aria-label', t.menu_label);
    menu.setAttribute('aria-label', t.menu);
    menuPlace.setAttribute('aria-label', t.menu);
    picker.accept = t.scenario_extension;
    picker.setAttribute('aria-label', t.open_title);
  }
  const started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    start();
    started();
  };
  shell.languageChanged.push(() => {
    closeMenu(false);
    start();
  });

  // For tests and the other scripts.
  lumira.menu = {
    open: (x, y) => openMenu(x, y, true), close: () => closeMenu(true), run,
    commands: () => commands,
    pngBlob, svgText, openFile, preparePrint, lastDownload: null, notify, texts: () => t, download,
    // Whether a click now is dropped: the finger of a long press is down, or was lifted just now.
    dropsClicks: () => holding !== null || performance.now() < dropClicksUntil,
    // The further scripts' commands (id → { run, available }) and the clipboard they use.
    actions, copyText, copyFailed, choose, withheld,
  };
})();
