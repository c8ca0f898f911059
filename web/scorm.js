// The page as a SCO of a learning platform (SCORM 1.2 or 2004), when it is the launch page of the
// sheets' SCORM package: that page holds the sheets' settings in a <script type="application/json"
// id="lumira-scorm"> (exercise/scorm_package.h); any other page has none and this script does
// nothing. The platform's run-time API (API for 1.2, API_1484_11 for 2004) is looked for in the
// parent windows, then in the opener's, as SCORM prescribes. The learner's id chooses the variant
// (the core's learner_variant, as the sheets' CSV numbers them), the page opens it as an exercise
// (F6) with the sheet's questions and tolerance, and every "Prüfen" reports the score, the status, one interaction per question and
// the typed answers (suspend_data, put back at the learner's return), then commits. The values
// stay the variant's; a platform that is missing or refuses a value is told once, and the typed
// answers stay where they are.
(function () {
  'use strict';

  const block = document.getElementById('lumira-scorm');
  if (!block) return;
  let settings = null;
  try { settings = JSON.parse(block.textContent); } catch (e) { return; }
  if (!settings || !Array.isArray(settings.variants) || !settings.variants.length) return;

  const lumira = window.lumira;
  const shell = lumira.shell;

  // The two forms' names: the API, its calls and the data model's elements.
  const v2004 = settings.scorm === '2004';
  const form = v2004 ? {
    api: 'API_1484_11', initialize: 'Initialize', finish: 'Terminate', get: 'GetValue', set: 'SetValue',
    commit: 'Commit', error: 'GetLastError', words: 'GetErrorString',
    learner: 'cmi.learner_id', score: 'cmi.score.', exit: 'cmi.exit', sessionTime: 'cmi.session_time',
    response: 'learner_response', results: { right: 'correct', wrong: 'incorrect', unreadable: 'unanticipated', empty: 'incorrect' },
  } : {
    api: 'API', initialize: 'LMSInitialize', finish: 'LMSFinish', get: 'LMSGetValue', set: 'LMSSetValue',
    commit: 'LMSCommit', error: 'LMSGetLastError', words: 'LMSGetErrorString',
    learner: 'cmi.core.student_id', score: 'cmi.core.score.', exit: 'cmi.core.exit', sessionTime: 'cmi.core.session_time',
    response: 'student_response', results: { right: 'correct', wrong: 'wrong', unreadable: 'unanticipated', empty: 'wrong' },
  };

  // The nearest window up the chain of parents from `win` that has the API (other origins are
  // passed over: reading their properties throws).
  function apiAbove(win) {
    for (let tries = 0; win && tries < 500; tries++) {
      try { if (win[form.api]) return win[form.api]; } catch (e) { /* another origin */ }
      let up = null;
      try { up = win.parent; } catch (e) { /* gone */ }
      if (!up || up === win) return null;
      win = up;
    }
    return null;
  }
  function findApi() {
    let api = apiAbove(window);
    try { if (!api && window.top.opener) api = apiAbove(window.top.opener); } catch (e) { /* another origin */ }
    return api;
  }

  const api = findApi();
  let alive = false;     // the API's initialize answered "true" and its finish was not called
  let told = false;      // the learner was told of a missing or refusing platform
  let variant = null;    // the learner's: { k, state, expected }
  let holding = false;   // the variant being opened again
  const started = performance.now();

  const lms = (name, ...args) => {
    try { return String(api[name](...args)); } catch (e) { return 'false'; }
  };
  // The answers as typed last: a state replaced clears the panel before hold() sees it.
  let typed = [];
  const keepTyped = () => { typed = lumira.teaching.answers(); };
  document.addEventListener('input', (e) => { if (e.target.closest && e.target.closest('#teaching')) keepTyped(); }, true);
  const texts = (error) => JSON.parse(Module.ccall('lumira_scorm_texts', 'string', ['number', 'string'],
                                                   [variant ? variant.k : 0, error || '']));

  // The first problem is told, in the panel, once; later ones are not said again.
  let problem = '';
  function trouble(error) {
    if (told) return;
    told = true;
    problem = error;
    showNote();
  }
  function showNote() {
    const t = texts(problem);
    lumira.teaching.lock(t.variant, !told ? '' : problem === 'none' ? t.no_platform : problem === 'lost' ? t.lost : t.refused);
  }
  // The platform's error code and its words; 'lost' when it no longer answers (its calls throw).
  function refusal() {
    const code = lms(form.error);
    if (code === 'false') return 'lost';
    const words = lms(form.words, code);
    return words && words !== 'false' ? code + ': ' + words : code;
  }
  // One value for the platform; false when it is refused (and the learner told).
  function put(element, value) {
    if (!alive) return false;
    if (lms(form.set, element, String(value)) === 'true') return true;
    trouble(refusal());
    return false;
  }
  function commit() {
    if (alive && lms(form.commit, '') !== 'true') trouble(refusal());
  }

  // What the learner typed, for their return: the variant and the answers.
  const suspendData = (answers) => JSON.stringify({ k: variant.k, answers });
  function restore() {
    if (!alive) return;
    let kept = null;
    try { kept = JSON.parse(lms(form.get, 'cmi.suspend_data')); } catch (e) { /* none or not ours */ }
    if (kept && kept.k === variant.k && Array.isArray(kept.answers)) lumira.teaching.setAnswers(kept.answers);
    keepTyped();
  }

  // The check's status: 1.2 has one (lesson_status), 2004 two (success and completion).
  function status(passed) {
    if (!v2004) return put('cmi.core.lesson_status', passed ? 'passed' : 'failed');
    put('cmi.success_status', passed ? 'passed' : 'failed');
    return put('cmi.completion_status', 'completed');
  }
  // The interactions' results: right is correct, unreadable unanticipated, wrong or empty wrong
  // (1.2) or incorrect (2004).
  function report(view, answers) {
    if (!variant) return;
    const rows = view.rows;
    if (!rows.length || !rows[0].verdict) return;  // the analysis faulted: nothing was marked
    const right = rows.filter((r) => r.verdict === 'right').length;
    put(form.score + 'min', 0);
    put(form.score + 'max', 100);
    put(form.score + 'raw', Math.round((10000 * right) / rows.length) / 100);
    if (v2004) put('cmi.score.scaled', Math.round((10000 * right) / rows.length) / 10000);
    status(right === rows.length);
    // Every check adds its answers to the platform's journal of interactions.
    let n = Number(lms(form.get, 'cmi.interactions._count'));
    if (!Number.isInteger(n) || n < 0) n = 0;
    rows.forEach((r, q) => {
      const at = 'cmi.interactions.' + (n + q) + '.';
      put(at + 'id', r.key);
      put(at + 'type', 'fill-in');
      put(at + form.response, answers[q].slice(0, v2004 ? 250 : 255));
      put(at + 'correct_responses.0.pattern', variant.expected[q]);
      put(at + 'result', form.results[r.verdict] || form.results.wrong);
    });
    put('cmi.suspend_data', suspendData(answers));
    commit();
  }

  // The session's time as SCORM 1.2 writes it, HHHH:MM:SS.SS; 2004: PT…H…M…S.
  function sessionTime() {
    const s = Math.max(0, (performance.now() - started) / 1000);
    if (v2004) return 'PT' + Math.floor(s / 3600) + 'H' + Math.floor((s % 3600) / 60) + 'M' + (Math.round((s % 60) * 100) / 100) + 'S';
    const two = (x) => String(Math.floor(x)).padStart(2, '0');
    return String(Math.floor(s / 3600)).padStart(4, '0') + ':' + two((s % 3600) / 60) + ':' +
      two(s % 60) + '.' + two((s * 100) % 100);
  }
  // The page closed: the answers typed since the last check kept, the session ended.
  function finish() {
    if (!alive) return;
    put('cmi.suspend_data', suspendData(lumira.teaching.answers()));
    put(form.sessionTime, sessionTime());
    const passed = lms(form.get, v2004 ? 'cmi.success_status' : 'cmi.core.lesson_status') === 'passed';
    put(form.exit, passed ? (v2004 ? 'normal' : '') : 'suspend');
    commit();
    lms(form.finish, '');
    alive = false;
  }
  window.addEventListener('pagehide', finish);

  // The values stay the variant's: whatever replaced them (a file dropped, an address edited) is
  // undone, the answers typed kept.
  function hold() {
    if (!variant || holding || !lumira.ready || lumira.constructing) return;
    if (Module.ccall('lumira_scorm_holds', 'number', ['string'], [variant.state]) === 1) return;
    const answers = typed;
    holding = true;
    try { Module.ccall('lumira_scorm_open', 'number', ['string'], [variant.state]); } finally { holding = false; }
    lumira.teaching.setAnswers(answers);
  }

  function start() {
    if (!lumira.teaching.ask({ questions: settings.questions, tolerance_percent: settings.tolerance_percent })) return;
    alive = !!api && lms(form.initialize, '') === 'true';
    const learner = alive ? lms(form.get, form.learner) : '';
    const k = Module.ccall('lumira_scorm_variant', 'number', ['string', 'number'], [learner, settings.variants.length]);
    variant = settings.variants.find((v) => v.k === k) || settings.variants[k - 1];
    // The values and the drive are the variant's; the commands that replace them are not offered.
    shell.fields.forEach((f) => { f.readOnly = true; });
    ['rb0', 'rb1'].forEach((id) => { const e = shell.$(id); if (e) e.disabled = true; });
    lumira.menu.withheld.push('open', 'example', 'teaching');
    holding = true;
    try { Module.ccall('lumira_scorm_open', 'number', ['string'], [variant.state]); } finally { holding = false; }
    keepTyped();
    if (!api) trouble('none');
    else if (!alive) trouble(refusal());
    showNote();
    restore();
    if (alive) {
      const element = v2004 ? 'cmi.completion_status' : 'cmi.core.lesson_status';
      const now = lms(form.get, element);
      if (now === 'not attempted' || now === 'unknown' || now === '') put(element, 'incomplete');
      commit();
    }
  }

  lumira.teaching.checked.push(report);
  shell.pictureChanged.push(hold);
  shell.languageChanged.push(() => { if (variant) showNote(); });
  const before = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    before();
    start();
  };

  // For tests.
  lumira.scorm = { variant: () => variant && variant.k, alive: () => alive, finish };
})();
