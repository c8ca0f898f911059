// The page's state in its address (#u0=2&u1=5&…): read at start and on a hashchange, written
// with history.replaceState after every change, copied by "Link kopieren". The reading,
// the checks, the box and the fragment's text are the core's (link.cpp).
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;

  // Options of the address, not of the state: embed=1 (the page inside another one) and lang.
  lumira.embedded = false;
  lumira.lang = '';

  let limit = 4096;
  let applying = 0;            // > 0: the page itself shows a link's state; nothing to write
  let waiting = false;         // a hashchange waits for the construction or a box
  let afterConstruction = false;

  const fragment = () => Module.ccall('lumira_link_fragment', 'string', [], []);

  // The address's fragment through the core's reader: its bytes, at most the limit and one
  // more beside the '#', so that a longer one is refused without being copied whole.
  function read() {
    const bytes = new TextEncoder().encode(location.hash).subarray(0, limit + 2);
    const at = Module._lumira_buffer(bytes.length);
    HEAPU8.set(bytes, at);
    const options = JSON.parse(Module.ccall('lumira_link_read', 'string', ['number', 'number'], [at, bytes.length]));
    lumira.embedded = options.embed;
    lumira.lang = options.lang;
  }

  // A refused link leaves the defaults shown and the address cleaned to them, so that a reload
  // does not bring its box again.
  function apply() {
    let taken = true;
    applying++;
    try { taken = Module._lumira_link_apply() !== 0; } finally { applying--; }
    if (!taken) write();
  }

  // The address follows the state without a new history entry (and so without a hashchange).
  function write() {
    const f = fragment();
    if (location.hash === f) return;
    try { history.replaceState(history.state, '', f); } catch (e) { /* an address the browser keeps fixed */ }
  }

  shell.pictureChanged.push(() => {
    if (lumira.ready && !applying) write();
  });

  // A link edited or followed while the page is open: shown after the construction and boxes.
  function showHash() {
    if (lumira.constructing) {
      afterConstruction = true;
      return;
    }
    if (shell.boxOpen()) {
      shell.whenNoBox(showHash);
      return;
    }
    waiting = false;
    read();
    if (lumira.lang) lumira.language.use(lumira.lang);  // for this run, not remembered
    apply();
  }
  window.addEventListener('hashchange', () => {
    if (!lumira.ready || waiting) return;
    waiting = true;
    showHash();
  });
  shell.constructionEnded.push(() => {
    if (!afterConstruction) return;
    afterConstruction = false;
    showHash();
  });

  // lang= in the address follows the language shown (the core's fragment).
  shell.languageChanged.push(() => write());

  async function copyLink() {
    const address = location.href.split('#')[0] + fragment();
    if (!(await lumira.menu.copyText(address))) lumira.menu.copyFailed();
  }
  lumira.menu.actions.copy_link = { run: copyLink };

  const started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    limit = Module._lumira_link_size_limit();
    // The options are known before the first picture, and the page's start shows the state
    // read here as that picture.
    if (location.hash.length > 1) read();
    started();
    if (Module._lumira_link_refused()) write();
  };

  lumira.link = { fragment, read, apply };
})();
