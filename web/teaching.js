// The teaching mode "Erst rechnen, dann prüfen" (F6) on the page: the menu's command and key
// turn it on and off, a panel asks for the values of the current, marks each answer in words
// (the sign and the colour only repeat them) and shows the solutions after "Auflösen". What is
// hidden and the check are the core's (teaching.cpp); this script keeps the panel in step.
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;
  const $ = shell.$;

  const panel = $('teaching');
  let rows = [];        // { input, mark, solution } per question
  let exercise = -1;    // the state the answers belong to
  let marks = null;     // the last check, shown until the next exercise
  let state = null;     // the core's lumira_teaching_json

  const element = (tag, props, parent) => {
    const e = Object.assign(document.createElement(tag), props || {});
    if (parent) parent.appendChild(e);
    return e;
  };
  const read = () => JSON.parse(Module.ccall('lumira_teaching_json', 'string', [], []));
  const sign = { right: '✓ ', wrong: '✗ ' };

  // The panel's elements, anew for the language chosen now; typed answers are kept.
  function build() {
    const typed = rows.map((r) => r.input.value);
    const t = state.texts;
    panel.textContent = '';
    const bar = element('div', { id: 'teaching_bar' }, panel);
    element('h1', { id: 'teaching_title', textContent: t.title }, bar);
    const close = element('button', { type: 'button', id: 'teaching_close', textContent: '×' }, bar);
    close.setAttribute('aria-label', t.close);
    close.title = t.close;
    close.addEventListener('click', shell.guarded(toggle));
    element('p', { id: 'teaching_intro', textContent: t.intro }, panel);
    const table = element('div', { id: 'teaching_rows' }, panel);
    rows = state.questions.map((q, k) => {
      const id = 'teaching_' + q.key;
      element('label', { htmlFor: id, textContent: q.label }, table);
      const input = element('input', { type: 'text', id, spellcheck: false, autocomplete: 'off', value: typed[k] || '' }, table);
      const mark = element('span', { id: id + '_mark', className: 'mark' }, table);
      const solution = element('span', { id: id + '_solution', className: 'solution' }, table);
      input.setAttribute('aria-describedby', mark.id + ' ' + solution.id);
      input.addEventListener('keydown', (e) => {
        if (e.key === 'Enter') check();
      });
      return { input, mark, solution };
    });
    const buttons = element('div', { id: 'teaching_buttons' }, panel);
    element('button', { type: 'button', id: 'teaching_check', textContent: t.check }, buttons)
      .addEventListener('click', shell.guarded(check));
    element('button', { type: 'button', id: 'teaching_solve', textContent: t.solve }, buttons)
      .addEventListener('click', shell.guarded(() => Module._lumira_teaching_solve()));
    const score = element('p', { id: 'teaching_score' }, panel);
    score.setAttribute('role', 'status');
  }

  // Marks and solutions as the core has them now.
  function show() {
    rows.forEach((r, k) => {
      const m = marks && marks.marks[k];
      r.mark.textContent = m ? (sign[m.verdict] || '') + m.text : '';
      r.mark.className = 'mark' + (m ? ' ' + m.verdict : '');
      const s = state.solutions[k];
      r.solution.textContent = s ? s.text : '';
    });
    $('teaching_score').textContent = marks ? marks.score : '';
    $('teaching_solve').disabled = state.solved;
  }

  function check() {
    const result = JSON.parse(Module.ccall('lumira_teaching_check', 'string', ['string'],
      [JSON.stringify(rows.map((r) => r.input.value))]));
    marks = result.marks ? result : null;
    show();
  }

  // After every picture: a new exercise clears the answers; leaving the mode hides the panel.
  function follow() {
    state = read();
    if (!state.on) {
      panel.classList.add('hidden');
      return;
    }
    if (state.exercise !== exercise) {
      exercise = state.exercise;
      marks = null;
      rows.forEach((r) => { r.input.value = ''; });
    }
    if (!rows.length) build();
    show();
  }

  function toggle() {
    if (!lumira.ready || lumira.constructing) return;
    const on = Module._lumira_teaching_toggle();
    follow();
    if (on) {
      panel.classList.remove('hidden');
      rows[0].input.focus();
    } else {
      shell.fields[0].focus();
    }
  }

  shell.pictureChanged.push(() => {
    if (!panel.classList.contains('hidden') || (state && state.on)) follow();
  });
  shell.languageChanged.push(() => {
    if (!rows.length) return;
    state = read();
    build();
    show();
  });
  lumira.menu.actions.teaching = { run: toggle };

  // For tests.
  lumira.teaching = { toggle, check, open: () => !panel.classList.contains('hidden') };
})();
