// The row of E, −, / and , above a phone's keyboard while a field of the window has the focus.
// The fields ask for the keyboard of digits (inputmode="decimal", control_html.cmake), which
// has the digits first but not every character an entry may hold: a power of ten, a sign, a
// fraction, the decimal comma. A key of the row types its character at the caret, as the
// keyboard would, and leaves the focus in the field. Only where the pointer is a finger.
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;
  const finger = window.matchMedia('(pointer: coarse)');

  const typed = ['E', '-', '/', ','];
  const row = document.createElement('div');
  row.id = 'entry_keys';
  row.hidden = true;
  row.setAttribute('role', 'toolbar');
  const keys = ['E', '−', '/', ','].map((text, i) => {
    // Out of the tab order: a keyboard with every key has no need of them.
    const b = Object.assign(document.createElement('button'), { type: 'button', textContent: text, tabIndex: -1 });
    b.id = 'entry_key_' + i;
    // A press takes no focus: the field keeps it, and the phone its keyboard.
    b.addEventListener('mousedown', (e) => e.preventDefault());
    b.addEventListener('pointerdown', (e) => e.preventDefault());
    b.addEventListener('click', () => {
      const f = document.activeElement;
      if (!shell.fields.includes(f)) return;
      f.setRangeText(typed[i], f.selectionStart, f.selectionEnd, 'end');
      f.dispatchEvent(new Event('input', { bubbles: true }));
    });
    row.appendChild(b);
    return b;
  });
  document.body.appendChild(row);

  function name() {
    const t = lumira.menu.texts();
    row.setAttribute('aria-label', t.keys_label);
    keys.forEach((b, i) => b.setAttribute('aria-label', t.keys[i]));
  }

  // At the bottom of what is seen, which the keyboard shortens (the visual viewport).
  function place() {
    if (row.hidden) return;
    const v = window.visualViewport;
    const width = v ? v.width : window.innerWidth, bottom = v ? v.offsetTop + v.height : window.innerHeight;
    row.style.left = (v ? v.offsetLeft : 0) + 'px';
    row.style.width = width + 'px';
    row.style.top = bottom - row.offsetHeight + 'px';
  }
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', place);
    window.visualViewport.addEventListener('scroll', place);
  }

  // Shown once the press that gave the focus has ended, so that it never comes between a
  // press and its release; then the field is kept above it.
  let pressing = false;
  function update() {
    const f = document.activeElement;
    const show = finger.matches && shell.fields.includes(f);
    if (show && row.hidden) name();
    row.hidden = !show;
    place();
    if (!show) return;
    const over = f.getBoundingClientRect().bottom + 4 - row.getBoundingClientRect().top;
    if (over > 0) window.scrollBy(0, over);
  }
  window.addEventListener('pointerdown', () => { pressing = true; }, true);
  for (const end of ['pointerup', 'pointercancel'])
    window.addEventListener(end, () => {
      pressing = false;
      setTimeout(update, 0);
    }, true);
  document.addEventListener('focusin', () => { if (!pressing) update(); });
  document.addEventListener('focusout', (e) => {
    if (!e.relatedTarget || !shell.fields.includes(e.relatedTarget)) row.hidden = true;
  });

  // For tests.
  lumira.entryKeys = { row, place };
})();
