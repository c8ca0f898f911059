// The teaching mode "Erst rechnen, dann prüfen" (F6) on the page: the menu's command and key
// turn it on and off, a panel asks for the values of the current, marks each answer in words
// (the sign and the colour only repeat them) and shows the solutions after "Auflösen". What is
// hidden, the check, the marks and the solutions are the core's (teaching.cpp); this script
// shows its view.
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;
  const $ = shell.$;

  const panel = $('teaching');
  let rows = [];        // { input, mark, solution } per question
  let state = null;     // the core's view of the panel
  // In a learning platform (scorm.js): the mode stays on and unsolved, and the panel names the
  // learner's variant and what the platform said.
  let locked = false;
  const note = { variant: '', problem: '' };
  const checked = [];   // hooks called with the view after each "Prüfen"

  const element = (tag, props, parent) => {
    const e = Object.assign(document.createElement(tag), props || {});
    if (parent) parent.appendChild(e);
    return e;
  };
  const call = (name, ...args) =>
    JSON.parse(Module.ccall(name, 'string', args.map(() => 'string'), args));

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
    close.hidden = locked;
    if (locked) element('p', { id: 'teaching_variant', textContent: note.variant }, bar);
    element('p', { id: 'teaching_intro', textContent: t.intro }, panel);
    if (locked) element('p', { id: 'teaching_problem', textContent: note.problem, hidden: !note.problem }, panel)
      .setAttribute('role', 'alert');
    const table = element('div', { id: 'teaching_rows' }, panel);
    rows = state.rows.map((q, k) => {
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
    const solve = element('button', { type: 'button', id: 'teaching_solve', textContent: t.solve }, buttons);
    solve.addEventListener('click', shell.guarded(() => Module._lumira_teaching_solve()));
    solve.hidden = locked;
    const score = element('p', { id: 'teaching_score' }, panel);
    score.setAttribute('role', 'status');
  }

  // Marks, score and solutions as the core has them now.
  function show() {
    rows.forEach((r, k) => {
      const row = state.rows[k];
      r.mark.textContent = row.mark;
      r.mark.className = 'mark' + (row.verdict ? ' ' + row.verdict : '');
      r.solution.textContent = row.solution;
    });
    $('teaching_score').textContent = state.score;
    $('teaching_solve').disabled = state.solved;
  }

  const answers = () => rows.map((r) => r.input.value);
  function check() {
    state = call('lumira_teaching_check', JSON.stringify(answers()));
    show();
    checked.forEach((f) => f(state, answers()));
  }

  // After every picture: a new exercise clears the answers; leaving the mode hides the panel,
  // and a mode the core turned on (an exercise's link) shows it.
  function follow() {
    state = call('lumira_teaching_follow');
    if (!state.on) {
      panel.classList.add('hidden');
      return;
    }
    if (state.new_exercise) rows.forEach((r) => { r.input.value = ''; });
    if (!rows.length) build();
    show();
    panel.classList.remove('hidden');
    place();
  }

  // In the window's arrangement the panel stands below the "Menü" button, which stays free;
  // on a phone or a tablet it has a row of its own below the fields (layout.js).
  function place() {
    if (lumira.layout && lumira.layout.mode !== 'window') return;
    const button = $('menu_button');
    panel.style.top = button ? Math.max(40, Math.ceil(button.getBoundingClientRect().bottom) + 8) + 'px' : '';
  }
  if (lumira.layout) lumira.layout.arranged.push(() => { if (!panel.classList.contains('hidden')) place(); });

  // The panel takes the focus when it opens (its first answer) and gives it back when it
  // closes, where the focus was before, else to the first field; the page stays where it is.
  // It is used beside the picture: Tab goes on to the page.
  let focusBack = null;
  function toggle() {
    if (!lumira.ready || lumira.constructing || (locked && Module._lumira_teaching_on())) return;
    const at = document.activeElement;
    const back = panel.contains(at) ? focusBack : shell.keepFocus();
    const on = Module._lumira_teaching_toggle();
    follow();
    if (on) {
      focusBack = back;
      panel.classList.remove('hidden');
      rows[0].input.focus({ preventScroll: !lumira.layout || lumira.layout.mode === 'window' });
    } else {
      focusBack = null;
      if (at && at !== document.body && !panel.contains(at)) return;
      if (!back || !back()) shell.fields[0].focus({ preventScroll: true });
    }
  }

  // Escape closes it, as its key does (as a step of the history, link.js), when nothing
  // above it took the key.
  shell.keyHandlers.push((e) => {
    if (e.key !== 'Escape' || e.ctrlKey || e.altKey || e.metaKey || panel.classList.contains('hidden')) return false;
    if (lumira.menu.run('teaching')) return true;
    return false;
  });

  shell.pictureChanged.push(() => {
    if (!panel.classList.contains('hidden') || (state && state.on) || Module._lumira_teaching_on()) follow();
  });
  shell.languageChanged.push(rebuild);
  lumira.menu.actions.teaching = { run: toggle };

  // The panel anew, its typed answers kept (a language, other questions, the platform's note).
  function rebuild() {
    if (!rows.length) return;
    state = call('lumira_teaching_view');
    build();
    show();
  }

  // For the platform mode (scorm.js) and tests.
  lumira.teaching = {
    toggle, check, open: () => !panel.classList.contains('hidden'), checked, answers,
    // What is asked from now on ({"questions", "tolerance_percent"}, lumira_teaching_ask): true
    // when the core took it.
    ask(request) {
      const taken = Module.ccall('lumira_teaching_ask', 'number', ['string'], [JSON.stringify(request)]) === 1;
      if (taken) rebuild();
      return taken;
    },
    // Typed answers put back (a learner's return), in the order of the questions.
    setAnswers(list) { rows.forEach((r, k) => { r.input.value = typeof list[k] === 'string' ? list[k] : ''; }); },
    // The platform mode: the mode kept on and unsolved, the variant named, a problem told.
    lock(variant, problem) {
      locked = true;
      note.variant = variant;
      note.problem = problem || '';
      rebuild();
    },
  };
})();
