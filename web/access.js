// The page for screen readers and the keyboard: the picture's parts in words (a visually hidden
// list that describes the picture's canvas), a polite live region that announces the results
// after each redraw and the message of a refused entry, a visible focus on every control, and
// Escape for the spectrum panel. Every text comes from the core (access.cpp).
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;
  const $ = shell.$;

  // Quiet for a moment before the region speaks: stepping a field with the wheel redraws at
  // every notch, and only where it stops is worth saying.
  const announceDelay = 300;

  // ------------------------------------------------------------------ the picture in words

  const element = (tag, props, parent) => {
    const e = Object.assign(document.createElement(tag), props || {});
    if (parent) parent.appendChild(e);
    return e;
  };

  const description = element('div', { id: 'picture_description', className: 'visually_hidden' });
  const title = element('p', { id: 'picture_description_title' }, description);
  const list = element('ul', { id: 'picture_parts' }, description);
  list.setAttribute('aria-labelledby', title.id);
  shell.canvas.after(description);  // read right after the picture
  shell.canvas.setAttribute('aria-describedby', list.id);

  let shownKeys = '';
  // Each part of the picture one item, by the core's key (picture_part_characteristic …);
  // texts only, never markup. The items stay while the parts do, and only a changed text is
  // written: a step changes the values of some parts, and the page is laid out again for each.
  function showParts(parts) {
    const keys = parts.map((p) => p.key).join();
    if (keys !== shownKeys) {
      shownKeys = keys;
      list.textContent = '';
      for (const p of parts) element('li', { id: 'picture_part_' + p.key }, list);
    }
    parts.forEach((p, i) => {
      const item = list.children[i];
      if (item.textContent !== p.text) item.textContent = p.text;
    });
  }

  // ------------------------------------------------------------------ the live region

  const region = $('announce');
  let announced = null;  // what the region last said; at the start the first picture's results
  let pending = 0;

  function announce(text, delay = announceDelay) {
    clearTimeout(pending);
    pending = setTimeout(() => {
      if (!text || text === announced) return;
      announced = text;
      region.textContent = text;
    }, delay);
  }

  function describe() {
    const d = JSON.parse(Module.ccall('lumira_access_json', 'string', [], []));
    if (title.textContent !== d.title) title.textContent = d.title;
    showParts(d.parts);
    return d;
  }

  // A redraw is put into words at once, but for steps of a field in a row (a held ↑, the wheel:
  // one at every notch), which are put into words once they stop: the core prints every value
  // again for the words, a quarter of the script of a step.
  const describeDelay = 100;
  let describeOwed = 0;
  let lastChange = -Infinity, lastStep = -Infinity;
  let lastComplete = false;
  function describeChanged() {
    clearTimeout(describeOwed);
    describeOwed = 0;
    const d = describe();
    if (!lastComplete || !d.complete) return;  // a refusal or fault: its box speaks
    if (announced === null) announced = d.results;  // the page's first picture is described, not announced
    else announce(d.results, Math.max(0, lastChange + announceDelay - performance.now()));
  }
  shell.pictureChanged.push((complete) => {
    const now = performance.now();
    const inRow = shell.stepping > 0 && now - lastStep < describeDelay;
    if (shell.stepping > 0) lastStep = now;
    lastChange = now;
    lastComplete = complete;
    clearTimeout(describeOwed);
    if (!inRow || announced === null) describeChanged();
    else describeOwed = setTimeout(describeChanged, describeDelay);
  });

  // A switch of language redraws a complete picture, whose results are then announced in the
  // new language; a picture left by a refusal or a fault is only described again.
  shell.languageChanged.push(describe);

  // A command's notice ("Link kopiert") is said each time, even twice in a row.
  shell.noticed.push((text) => {
    announced = null;
    announce(text);
  });

  // The message of a refusal or a fault, as its box shows it.
  shell.boxAdded.push((icon, boxTitle, text) => {
    if (icon !== 0) announce(text);
  });

  // ------------------------------------------------------------------ keyboard

  // The spectrum panel: Escape closes it (explore.js gives the focus back where it was).
  shell.keyHandlers.push((e) => {
    const explore = lumira.explore;
    if (e.key !== 'Escape' || !explore || !explore.spectrumOpen()) return false;
    explore.closeSpectrum();
    return true;
  });
})();
