// The page's language: chosen at the start from the link's lang=, else the choice remembered
// in this browser, else the browser's preferred languages, else German; switched at run time
// by the menu's "Sprache / Language", which remembers the choice. A switch shows every text at
// once, without a reload: the core rewrites its own (page.cpp), the scripts rebuild theirs
// through shell.languageChanged. Names, the order at the start and the choice of a known code are the core's
// (language.cpp).
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;
  const storageKey = 'lumira.language';

  // Storage may be refused altogether (private windows, blocked cookies): then nothing is
  // remembered, and the page still works.
  function remembered() {
    try { return localStorage.getItem(storageKey) || ''; } catch (e) { return ''; }
  }
  function remember(code) {
    try { localStorage.setItem(storageKey, code); } catch (e) { /* not remembered */ }
  }

  const current = () => Module.ccall('lumira_language', 'string', [], []);
  const languages = () => JSON.parse(Module.ccall('lumira_languages_json', 'string', [], []));

  function startLanguage(stored) {
    const list = navigator.languages && navigator.languages.length ? Array.from(navigator.languages)
      : [navigator.language || ''];
    return Module.ccall('lumira_starting_language', 'string', ['string', 'string', 'string'],
      [lumira.lang || '', stored || '', JSON.stringify(list)]);
  }

  // Shows the page in `code`; false (nothing changes) for an unknown code.
  function use(code) {
    if (code === current()) return true;
    if (Module.ccall('lumira_set_language', 'number', ['string'], [code]) !== 1) return false;
    document.documentElement.lang = code;
    if (lumira.ready) shell.languageChanged.forEach((f) => f(code));
    return true;
  }

  // The menu's choice: the languages by their own names, the current one marked and focused.
  function chooseLanguage() {
    const item = lumira.menu.commands().find((c) => c.id === 'language');
    const list = languages();
    lumira.menu.choose(item ? item.text : '', list.map((l) => [l.name, () => {
      if (use(l.code)) remember(l.code);
    }]), list.findIndex((l) => l.current));
  }
  lumira.menu.actions.language = { run: chooseLanguage };

  const started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    // Before any text is shown; the link's lang= (read just before) holds for this run only.
    const stored = remembered();
    use(startLanguage(stored));
    document.documentElement.lang = current();
    started();
  };

  // For the link (a lang= followed while the page is open) and the tests.
  lumira.language = { use, current, languages, storageKey };
})();
