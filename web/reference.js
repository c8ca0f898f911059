// The reference to compare with on the page (F8 "Als Vergleich festhalten", Shift+F8 "Vergleich
// löschen"): the core keeps it and redraws (reference.cpp); the address then carries it (link.js).
// Nothing while a box is up or the construction runs, as the desktop.
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;

  const free = () => lumira.ready && !shell.boxOpen() && !lumira.constructing;
  // The picture's results stay as they were: the notice says what was done.
  const say = (text) => { if (text) lumira.menu.notify(text); };
  function keep() {
    if (free()) say(Module.ccall('lumira_keep_reference', 'string', [], []));
  }
  function clear() {
    if (free()) say(Module.ccall('lumira_clear_reference', 'string', [], []));
  }
  lumira.menu.actions.keep_reference = { run: keep };
  lumira.menu.actions.clear_reference = { run: clear };

  // For tests.
  lumira.reference = { keep, clear, kept: () => Module._lumira_has_reference() === 1 };
})();
